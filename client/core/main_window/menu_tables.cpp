#include "client/core/main_window/menu_tables.h"

namespace orvane::client {
namespace {

using ui::MenuEntries;
using ui::MenuEntry;
using ui::separator;

MenuEntry item(const char* name, int tag, const char* caption, const char* icon = "")
{
    return {.name = name, .caption = caption, .icon = icon, .tag = tag};
}

MenuEntry menu(const char* name, int tag, const char* caption, const char* icon, MenuEntries items)
{
    return {.name = name, .caption = caption, .icon = icon, .tag = tag, .items = std::move(items)};
}

MenuEntry toggle(const char* name, const char* caption, bool checked)
{
    return {.name = name, .caption = caption, .checkable = true, .checked = checked};
}

// clang-format off
constexpr ButtonEntry recordButtons[] = {
    {"BtnNew",          101, "新增[&N]", "新增记录"},
    {"BtnEdit",         102, "编辑[&E]", "编辑当前记录"},
    {"BtnDelete",       103, "删除[&D]", "删除当前所选记录"},
    {"BtnRefresh",      104, "刷新[&R]", "刷新当前记录信息"},
    {"BtnBump",         105, "批量操作", "批量操作记录"},
    {"BtnQuery",        106, "检索[&Q]", "检索记录"},
    {"BtnStatic",       107, "统计[&S]", "档案统计"},
    {"BtnPrn",          108, "打印[&P]", "打印档案列表"},
    {"BtnSetListItem",  109, "字段设置", "设置档案显示字段"},
    {"BtnOutPut",       110, "输出[&W]", "输出到Word、Excel、XML文档"},
    {"BtnDocm",         111, "组卷[&C]", "所选记录组成案卷"},
    {"BtnGrp",          112, "加入组",   "所选记录组入档案组"},
};

constexpr ButtonEntry volumeButtons[] = {
    {"BtnNewDocm",      601, "新增", "新增案卷"},
    {"BtnEditDocm",     602, "编辑", "编辑当前案卷"},
    {"BtnDeleteDocm",   603, "删除", "删除当前所选案卷"},
    {"BtnPrnDocm",      604, "打印", "打印卷内目录"},
    {"BtnRefreshDocm",  605, "刷新", "刷新当前案卷信息"},
    {"BtnSetFldDocm",   606, "字段", "设置案卷显示字段"},
    {"BtnQueryDocm",    607, "检索", "检索案卷"},
};

constexpr ButtonEntry groupButtons[] = {
    {"BtnNewGrp",       701, "新增", "新增档案组"},
    {"BtnEditGrp",      702, "编辑", "编辑当前档案组"},
    {"BtnDeleteGrp",    703, "删除", "删除当前所选档案组"},
    {"BtnOutGrp",       704, "输出", "当前档案组记录输出到Word文档"},
    {"BtnRefreshGrp",   705, "刷新", "刷新当前档案组信息"},
    {"BtnSetFldGrp",    706, "字段", "设置档案组显示字段"},
    {"BtnQueryGrp",     707, "检索", "检索档案组"},
};

constexpr const char* needRecords[] = {
    "ItemEdit", "ItemDelete", "ItemDocm", "ItemGrp",
    "ItemPrnAllTxtPrn", "ItemPrnAllImgPrn", "ItemPrnAllThumbNailPrn", "ItemPrnCurStdPrn", "ItemPrnAllPhotoVolPrn",
    "ItemWord", "ItemExcel", "ItemXML", "ItemSaveOutDoc", "ItemAlbumDoc",
};
constexpr const char* needVolumes[] = {"ItemEditDocm", "ItemDeleteDocm", "ItemPrnDocm"};
constexpr const char* needGroups[] = {"ItemEditGrp", "ItemDeleteGrp", "ItemOutGrp"};

} // namespace

const ListCommandTable recordCommands{"ItemOperat",      "PopupMenuPhoto", "ToolBarFile", recordButtons, needRecords};
const ListCommandTable volumeCommands{"ItemDocmOperat",  "PopupMenuDocm",  "ToolBarDocm", volumeButtons, needVolumes};
const ListCommandTable groupCommands {"ItemGroupOperat", "PopupMenuGrp",   "ToolBarGrp",  groupButtons,  needGroups};

MenuEntries mainMenuEntries()
{
    return {
        item("ItemExit", 0, "退出[&X]"),
        menu("ItemOperat", 100, "记录操作[&O]", "", {
            item("ItemNew",         101, "新增[&N]", "document-new"),
            item("ItemEdit",        102, "编辑[&E]", "document-edit"),
            item("ItemDelete",      103, "删除[&D]", "edit-delete"),
            item("ItemRefresh",     104, "刷新[&R]", "view-refresh"),
            menu("ItemBump",        105, "批量操作[&B]", "document-multiple", {
                item("ItemSeleAll",     0, "全选记录[&A]", "edit-select-all"),
                item("ItemSeleRev",     0, "反选记录[&B]", "edit-select-invert"),
                separator,
                item("ItemReadBump",    0, "批量导入图像文件[&C]", "document-import"),
                separator,
                item("ItemEditBump",    0, "批量编辑[&D]", "document-edit"),
                item("ItemPreviewBump", 0, "批量生成预览[&E]", "view-preview"),
            }),
            item("ItemQuery",       106, "检索[&Q]", "edit-find"),
            item("ItemStatic",      107, "统计[&S]", "office-chart-bar"),
            menu("ItemPrn",         108, "打印[&P]", "document-print", {
                item("ItemPrnAllTxtPrn",       0, "打印所选记录文字[&A]"),
                item("ItemPrnAllImgPrn",       0, "打印所选记录图文[&B]"),
                item("ItemPrnAllThumbNailPrn", 0, "打印所选记录缩略图[&C]"),
                item("ItemPrnCurStdPrn",       0, "打印所选记录标准照[&D]"),
                item("ItemPrnAllPhotoVolPrn",  0, "打印所选记录照片册[&E]"),
            }),
            item("ItemSetListItem", 109, "字段设置[&V]", "view-file-columns"),
            menu("ItemOutPut",      110, "输出[&W]", "document-export", {
                item("ItemWord",       0, "所选记录输出到&Word文档", "x-office-document"),
                item("ItemExcel",      0, "所选记录输出到&Excel文档", "x-office-spreadsheet"),
                item("ItemXML",        0, "所选记录输出到&XML文档", "text-xml"),
                separator,
                item("ItemSaveOutDoc", 0, "所选记录文件输出到[&F]..."),
                item("ItemAlbumDoc",   0, "所选记录生成电子相册[&A]..."),
            }),
            item("ItemDocm",        111, "组入案卷[&C]", "archive-insert"),
            item("ItemGrp",         112, "组入档案组[&G]", "object-group"),
        }),
        menu("ItemDocmOperat", 600, "案卷操作[&D]", "", {
            item("ItemNewDocm",     601, "新增[&N]", "document-new"),
            item("ItemEditDocm",    602, "编辑[&E]", "document-edit"),
            item("ItemDeleteDocm",  603, "删除[&D]", "edit-delete"),
            item("ItemPrnDocm",     604, "打印[&P]", "document-print"),
            item("ItemRefreshDocm", 605, "刷新[&R]", "view-refresh"),
            item("ItemSetFldDocm",  606, "字段设置[&V]", "view-file-columns"),
            item("ItemQueryDocm",   607, "检索[&Q]", "edit-find"),
        }),
        menu("ItemGroupOperat", 700, "档案组操作[&G]", "", {
            item("ItemNewGrp",      701, "新增[&N]", "document-new"),
            item("ItemEditGrp",     702, "编辑[&E]", "document-edit"),
            item("ItemDeleteGrp",   703, "删除[&D]", "edit-delete"),
            item("ItemOutGrp",      704, "输出[&O]", "document-export"),
            item("ItemRefreshGrp",  705, "刷新[&R]", "view-refresh"),
            item("ItemSetFldGrp",   706, "字段设置[&V]", "view-file-columns"),
            item("ItemQueryGrp",    707, "检索[&Q]", "edit-find"),
        }),
        menu("ItemTools", 200, "工具[&T]", "", {
            item("ItemUserPassword", 201, "修改口令[&P]"),
            item("ItemUserOption",   202, "操作参数设置[&O]"),
            separator,
            item("ItemStatusChgQry", 205, "状态变化查询[&U]"),
            item("ItemSysUseQuery",  206, "系统使用查询[&S]"),
            item("ItemPhotoBookQry", 207, "电子相册查询[&R]"),
            separator,
            toggle("ItemToolBar",     "记录工具条[&B]", true),
            toggle("ItemDocmToolBar", "案卷工具条[&D]", true),
            toggle("ItemGrpToolBar",  "档案组工具条[&G]", true),
            item("ItemEditImg", 0, "编辑图像工具[&E]"),
            toggle("ItemThumbNail",   "缩略图模式[&T]", false),
        }),
        menu("ItemUser", 400, "用户及权限[&U]", "", {
            item("ItemUserRight", 402, "用户权限[&R]"),
            item("ItemUserMana",  401, "用户管理[&U]"),
        }),
        menu("ItemDownLoad", 500, "下载管理[&L]", "", {
            item("ItemDownLoadQry", 501, "下载及打印查询[&Q]"),
            item("ItemDownLoadAsk", 502, "下载申请管理[&A]"),
        }),
        menu("ItemMaintain", 300, "系统设置[&M]", "", {
            menu("ItemDocInfo", 301, "档案信息[&D]", "", {
                item("ItemDocComeFrom",  0, "档案来源[&C]"),
                item("ItemDocSecret",    0, "档案密级[&S]"),
                item("ItemDocPeriod",    0, "保管期限[&P]"),
                item("ItemDocStatus",    0, "档案状态[&U]"),
                item("ItemDocKey",       0, "主题词[&K]"),
                item("ItemDocCommFld",   0, "字段名称[&V]"),
                item("ItemPhotoBookFld", 0, "电子相册输出字段[&D]"),
            }),
            menu("G1", 307, "档案组信息[&G]", "", {
                item("O1", 0, "活动组织者[&O]"),
                item("S1", 0, "活动主题[&S]"),
            }),
            menu("ItemPhotoInfo", 302, "照片档案[&P]", "", {
                item("ItemPhotoClass",     0, "分类代码[&C]"),
                item("ItemPhotoFormat",    0, "数据格式[&F]"),
                item("ItemPhotoScanRate",  0, "像素位数[&D]"),
                item("ItemPhotoMediaType", 0, "载体形态[&T]"),
                item("ItemPhotoShrinkSet", 0, "设置导入后的照片尺寸[&S]"),
            }),
            item("ItemStaffDepartInfo", 306, "用户所属部门[&R]"),
            item("ItemSysPath",         308, "操作路径设置[&T]"),
            item("ItemSysPreParam",     305, "预览参数设置[&W]"),
            item("ItemSysHost",         309, "服务器设置[&H]"),
        }),
        menu("ItemHelp", 0, "帮助[&H]", "", {
            item("ItemHelpAbout", 0, "关于[&A]...", "help-about"),
            item("C1",            0, "插入直方图[&C]"),
        }),
    };
}
// clang-format on

} // namespace orvane::client
