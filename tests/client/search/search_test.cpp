#include "client/archive/search/similar_search.h"
#include "client/core/data/data_module.h"
#include "imagemeta/colour_histogram.h"
#include "platform/base/ini_file.h"
#include "platform/imaging/reading.h"
#include "platform/imaging/resampling.h"
#include "tests/client/support/client_fixture.h"
#include "tests/support/photos.h"
#include "tests/support/test_database.h"

#include <QRadioButton>

namespace orvane::test {
namespace {

using namespace testing;

class Search : public ClientTest, public WithParamInterface<db::Engine> {
protected:
    Search()
        : ClientTest(GetParam())
    {
        addClass("02.01", "家庭");
        addRecord({{"Title", "长城日出"}, {"PicMan", "张三"}, {"People", "O'Brien"}});
        addRecord({{"Title", "湖边"}, {"ClassCode", "01.02"}, {"PicPlace", "杭州西湖"}, {"PicDate", "2008-05-30"}});
        addRecord({{"Title", "人物肖像"}, {"ClassCode", "02"}, {"PicMan", "李四"}});
        addRecord({{"Title", "长城_雪景"}, {"ClassCode", "02.01"}});
        addRecord({{"Title", "100%纯净"}, {"Content", "风景 建筑"}});
        logIn();
        click(main(), "ItemQuery");
    }

    QWidget& window() const { return find(main(), "FormQryTitle"); }

    /// Fills in the page as the entry says, searches, and gives the titles found.
    QStringList search(const QString& page, const QString& control, const QString& text)
    {
        click(window(), page);
        if (control == "cbFLH")
            choose(window(), control, text);
        else
            enter(window(), control, text);
        click(window(), "FindBtn");
        QStringList titles = listed();
        titles.sort();
        enter(window(), control, ""); // for the next search
        return titles;
    }
};

ON_BOTH_ENGINES(Search);

TEST_P(Search, FindsWhatEachFieldHolds)
{
    struct Case {
        const char* page;
        const char* control;
        QString text;
        QStringList titles;
    };
    const Case cases[] = {
        {"TabSheetBas", "edTitle", "长城", {"长城_雪景", "长城日出"}},
        {"TabSheetBas", "edTitle", "长城_", {"长城_雪景", "长城日出"}}, // a typed _ stays a wildcard
        {"TabSheetBas", "edTitle", "100%", {"100%纯净"}},
        {"TabSheetBas", "edPhotoNo", "o'brien", {"长城日出"}}, // an apostrophe is just text; ASCII case is ignored
        {"TabSheetBas", "edPicMan", "李", {"人物肖像"}},
        {"TabSheetBas", "edPicDate", "2008", {"湖边"}},
        {"TabSheetBas", "edPicDate", "2008.05.30", {"湖边"}},
        {"TabSheetBas", "cbFLH", landscapeNode, {"100%纯净", "湖边", "长城日出"}}, // the class and those below it
        {"TabSheetBas", "cbFLH", peopleNode, {"人物肖像", "长城_雪景"}},
        {"TabSheetRan", "edRand", "西湖　李四", {"人物肖像", "湖边"}}, // any of the words, also parted by a wide blank
        {"TabSheetRan", "edRand", "建筑", {"100%纯净"}},
    };
    for (const Case& wanted : cases) {
        SCOPED_TRACE(wanted.text.toStdString());
        EXPECT_EQ(search(wanted.page, wanted.control, wanted.text), wanted.titles);
        EXPECT_EQ(textOf(window(), "lbRecNum"), QString::number(wanted.titles.size()));
    }
}

TEST_P(Search, SearchesAgainWithinTheLastResult)
{
    search("TabSheetBas", "edTitle", "长城");
    click(window(), "ckSecond");
    EXPECT_THAT(search("TabSheetBas", "cbFLH", peopleNode), ElementsAre("长城_雪景"));

    // A class that does not exist is refused, and the last result stays the base.
    click(window(), "TabSheetBas");
    type(window(), "cbFLH", "没有的类别");
    click(window(), "FindBtn");
    EXPECT_THAT(user.takeShown(), SizeIs(1));
    EXPECT_THAT(listed(), ElementsAre("长城_雪景"));
}

/// The photographs and their colours as registration stores them.
class SimilarImages : public ClientTest {
protected:
    qint64 addPhotoRecord(const QString& title, const imaging::Image& photo)
    {
        const qint64 record = addRecord({{"Title", title}});
        const imagemeta::ImgHisVector shares = imagemeta::histogramOf(photo.pixels).value();
        for (int ord = 0; ord < int(shares.size()); ++ord)
            server.execute(Sql("insert into ImgHis(DocID,Ord,His) values(?,?,?)", record, ord, shares[ord]));
        return record;
    }
};

TEST_F(SimilarImages, FindTheSampleFirstAndItsResizedCopyNext)
{
    const QString sample = writePhoto(scratchPath("样图.png"), {.size = {300, 200}});
    const imaging::Image photo = imaging::readImage(sample);
    addPhotoRecord("红", makePhoto({.size = {300, 200}, .colour = Qt::red}));
    addPhotoRecord("原图", photo);
    addPhotoRecord("蓝", makePhoto({.size = {300, 200}, .colour = Qt::blue}));
    addPhotoRecord("缩小的", imaging::fitted(photo, {120, 80}));
    addPhotoRecord("绿", makePhoto({.size = {300, 200}, .colour = Qt::green}));
    logIn();
    click(main(), "ItemQuery");
    QWidget& window = find(main(), "FormQryTitle");

    click(window, "TabSheetSame");
    click(window, "FindBtn");
    EXPECT_THAT(user.takeShown(), ElementsAre("先读入要检索的图像！"));

    find<QRadioButton>(window, "rd2").click();
    user.answerFile(sample);
    click(window, "btnImgRead");
    click(window, "FindBtn");
    ASSERT_TRUE(waitFor([&] { return dm().ClientDS1.count() == 5; }));
    EXPECT_THAT(listed().first(2), ElementsAre("原图", "缩小的"));
    EXPECT_EQ(server.count("ImgDis", equals("StaffID", client::LoginUser.ID)), 5);
}

TEST_F(SimilarImages, OrderOnlyTheirOwnResultAndCountIt)
{
    const QString sample = writePhoto(scratchPath("样图.png"), {.size = {300, 200}});
    const imaging::Image photo = imaging::readImage(sample);
    addPhotoRecord("红", makePhoto({.size = {300, 200}, .colour = Qt::red}));
    addPhotoRecord("蓝", makePhoto({.size = {300, 200}, .colour = Qt::blue}));
    addPhotoRecord("原图", photo);
    logIn();
    click(main(), "ItemQuery");
    QWidget& window = find(main(), "FormQryTitle");
    const QStringList inQueryOrder{"红", "蓝", "原图"};

    click(window, "TabSheetRan");
    enter(window, "edRand", "红");
    click(window, "FindBtn");
    EXPECT_EQ(textOf(window, "lbRecNum"), "1");

    click(window, "TabSheetSame");
    find<QRadioButton>(window, "rd2").click();
    user.answerFile(sample);
    click(window, "btnImgRead");
    click(window, "FindBtn");
    ASSERT_TRUE(waitFor([&] { return dm().ClientDS1.count() == 3; }));
    EXPECT_EQ(listed().first(), "原图");
    EXPECT_EQ(textOf(window, "lbRecNum"), "3");
    EXPECT_EQ(main().records().grid().sortField(), ""); // no column holds the distance

    // The next list comes in the order that the lists had.
    selectNode(landscapeNode);
    EXPECT_EQ(listed(), inQueryOrder);
    EXPECT_EQ(main().records().grid().sortField(), "QueryNo");

    click(window, "TabSheetRan");
    click(window, "FindBtn");
    EXPECT_EQ(textOf(window, "lbRecNum"), "1");
    click(window, "TabSheetSame");
    click(window, "btnShowRst");
    EXPECT_EQ(listed().first(), "原图");
    EXPECT_EQ(textOf(window, "lbRecNum"), "3");

    exitClient();
    EXPECT_EQ(IniFile().readString("DocInptFldOrd", "OrdField"), "QueryNo");
    logIn();
    selectNode(landscapeNode);
    EXPECT_EQ(listed(), inQueryOrder);
}

TEST(SearchTime, IsAnnouncedFromHalfAMinuteUp)
{
    EXPECT_EQ(client::searchTimeNotice(1'000'000), "");
    EXPECT_THAT(client::searchTimeNotice(100'000'000), HasText("本次检索耗时3分20秒"));
}

} // namespace
} // namespace orvane::test
