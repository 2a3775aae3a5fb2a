-- What makes a new archive usable at once. The user "admin" and the save root are added by the program.

insert into DocStatus values (1, '未处理'), (2, '已处理'), (3, '已归档');
insert into DocSecret values (1, '公开'), (2, '内部'), (3, '秘密'), (4, '机密'), (5, '绝密');
insert into DocPeriod values (1, '永久'), (2, '长期'), (3, '短期');
insert into StaffDepartment values (1, '档案室');

insert into DocComeFrom values ('本单位拍摄', 1), ('移交', 2), ('征集', 3), ('捐赠', 4);
insert into PhotoMediaType values ('数码照片', 1), ('纸质照片', 2), ('底片', 3), ('反转片', 4);
insert into PhotoFormat values ('jpg', 1), ('tif', 2), ('png', 3), ('bmp', 4), ('gif', 5), ('cr2', 6), ('nef', 7);
insert into PhotoScanRate values ('1位', 1), ('4位', 2), ('8位', 3), ('16位', 4), ('24位', 5), ('32位', 6);

insert into DocClass (ClassCode, ClassName, ClassFullName) values
    ('01', '活动', '活动'),
    ('01.01', '会议', '活动\会议'),
    ('01.02', '庆典', '活动\庆典'),
    ('02', '人物', '人物'),
    ('03', '风景', '风景');

insert into DocCommFld (ID, SurName, DisName) values
    (1, 'Title', '题名'), (2, 'ClassCode', '分类号'), (3, 'ClassName', '分类名'), (4, 'QueryNo', '档案号'),
    (5, 'SerialNo', '流水号'), (6, 'ComeFrom', '来源'), (7, 'PicMan', '摄影者'), (8, 'PicDate', '摄影时间'),
    (9, 'PicPlace', '地点'), (10, 'People', '人物'), (11, 'Duty', '责任者'), (12, 'MediaShape', '载体形态'),
    (13, 'SecretName', '密级'), (14, 'PeriodName', '保管期限'), (15, 'DocmNo', '案卷号'), (16, 'DocmPageNo', '页序号'),
    (17, 'GroupNo', '组号'), (18, 'GroupSerialNo', '组内序号'), (19, 'StatusName', '档案状态'),
    (20, 'Content', '内容简介'), (21, 'KeyWords', '主题词'), (22, 'Comment', '备注'), (23, 'SubmitName', '提交者'),
    (24, 'SubmitDate', '提交日期'), (25, 'DealName', '处理者'), (26, 'DealDate', '处理日期'),
    (27, 'ArchivesName', '归档者'), (28, 'ArchivesDate', '归档日期'),
    (29, 'Comm1', '备注1'), (30, 'Comm2', '备注2'), (31, 'Comm3', '备注3'), (32, 'Comm4', '备注4'),
    (33, 'FromTime', '开始时间'), (34, 'ToTime', '结束时间'), (35, 'LengthTime', '时长'), (36, 'DocType', '档案类型');
update DocCommFld set CanModify = true where SurName like 'Comm_';

insert into DocPhotoBookFld (ID, SurName, IsUsed)
select ID, SurName, SurName in ('Title', 'QueryNo', 'PicMan', 'PicDate', 'PicPlace', 'People', 'Content')
from DocCommFld where ID < 33;

insert into DocPreviewParam (ID, pImgW, pImgH, pGenNailImg, vImgW, vImgH, vVideoBitrate, vAudioBitrate, vAudioFreq,
                             vPreImgW, vPreImgH, aBitrate, aFreq)
values (1, 800, 600, true, 320, 240, 400, 56, 22050, 320, 240, 96, 22050);

-- Each preset rights group may do what the one before it may, and more.
insert into RightGroup (ID, GroupName, bDoced, bView) values (1, '普通用户', true, true);
insert into RightGroup (ID, GroupName, bDelete, bDownLoad, bUpLoad, bDoced, bUnDoced, bIsDocManager, bEditImg, bPrnImg,
                        bPhotoBook, bView, bOther)
values (2, '档案管理员', true, true, true, true, true, true, true, true, true, true, true),
       (3, '系统管理员', true, true, true, true, true, true, true, true, true, true, true);

with Granted (MenuTag, FromGroup) as (values
    (104, 1), (106, 1), (107, 1), (109, 1), (201, 1), (202, 1), (605, 1), (606, 1), (607, 1), (705, 1), (706, 1),
    (707, 1),
    (101, 2), (102, 2), (103, 2), (105, 2), (108, 2), (110, 2), (111, 2), (112, 2), (205, 2), (207, 2), (301, 2),
    (302, 2), (307, 2), (501, 2), (502, 2), (601, 2), (602, 2), (603, 2), (604, 2), (701, 2), (702, 2), (703, 2),
    (704, 2),
    (206, 3), (305, 3), (306, 3), (308, 3), (309, 3), (401, 3), (402, 3))
insert into MenuItem (RightID, MenuTag) select g.ID, MenuTag from RightGroup g join Granted on g.ID >= FromGroup;
