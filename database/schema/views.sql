-- The views. A column has the type of the column that it shows, and one that is computed is text. A view stands for
-- the table of its first column. Names are looked up by sub-selects, which cost nothing where they are not read.
-- The dialect's writer orders the rows: by ShowOrd or SrcOrder where there is one, then by the key.

create view DocClassPhoto as select ClassCode, ClassName from DocClass where ClassType = 'P';
create view DocClassVideo as select ClassCode, ClassName from DocClass where ClassType = 'V';
create view DocClassAudio as select ClassCode, ClassName from DocClass where ClassType = 'A';
create view DocClassOther as select ClassCode, ClassName from DocClass where ClassType = 'O';

create view DocClassQry as
select ClassCode, ClassName, ClassName || '(' || ClassCode || ')' as ClassNameCode, ClassFullName, ClassType
from DocClass;

create view AllMediaType as select Name, ShowOrd from PhotoMediaType;

-- Records

create view DocInpt as
select d.ID as DocID, d.SerialNo,
       coalesce(substr('0000000000', length(cast(d.SerialNo as text)) + 1) || cast(d.SerialNo as text), '')
           as SerialNoShw,
       d.DocType, d.Title, d.ClassCode,
       coalesce((select ClassNameCode from DocClassQry where ClassCode = d.ClassCode), '') as ClassName,
       d.QueryNo, d.ComeFrom, d.PicMan, d.PicDate, d.PicPlace, d.People, d.Duty, d.MediaShape,
       d.SecretID, coalesce((select Name from DocSecret where ID = d.SecretID), '') as SecretName,
       d.PeriodID, coalesce((select Name from DocPeriod where ID = d.PeriodID), '') as PeriodName,
       d.StatusID, coalesce((select Name from DocStatus where ID = d.StatusID), '') as StatusName,
       d.DocmNo, d.DocmPageNo, d.GroupNo, d.GroupSerialNo, d.Content, d.KeyWords, d.Comment,
       d.SubmitStaffID, coalesce((select UserName from Staff where ID = d.SubmitStaffID), '') as SubmitName,
       d.SubmitDate,
       d.DealStaffID, coalesce((select UserName from Staff where ID = d.DealStaffID), '') as DealName,
       d.DealDate,
       d.ArchivesStaffID, coalesce((select UserName from Staff where ID = d.ArchivesStaffID), '') as ArchivesName,
       d.ArchivesDate,
       d.Comm1, d.Comm2, d.Comm3, d.Comm4, d.FromTime, d.ToTime, d.LengthTime,
       coalesce((select PhotoFile from DocAttrib where DocID = d.ID order by IsDefault desc, ID limit 1), '')
           as PhotoFile,
       (select fDis from ImgDis where StaffID = acting_user() and DocID = d.ID) as fDis
from Doc d;

-- The fields of a report template.
create view DocQry as
select DocID, Title as 题名, ClassCode as 分类号, ClassName as 分类名, QueryNo as 档案号, SerialNo as 流水号,
       ComeFrom as 来源, PicMan as 摄影者, PicDate as 摄影时间, PicPlace as 地点, People as 人物, Duty as 责任者,
       MediaShape as 载体形态, SecretName as 密级, PeriodName as 保管期限, DocmNo as 案卷号, DocmPageNo as 页序号,
       GroupNo as 组号, GroupSerialNo as 组内序号, StatusName as 档案状态, Content as 内容简介, KeyWords as 主题词,
       Comment as 备注, SubmitName as 提交者, SubmitDate as 提交日期, DealName as 处理者, DealDate as 处理日期,
       ArchivesName as 归档者, ArchivesDate as 归档日期, Comm1 as 备注1, Comm2 as 备注2, Comm3 as 备注3, Comm4 as 备注4
from DocInpt;

create view DocAttribInpt as
select ID as DocAttribID, DocID, FileFormat, DataRate, PicSize, Property, FileSize, FileSizeKB, IsDefault, PhotoFile
from DocAttrib;

create view PhotoExifInpt as select ID as PhotoExifID, DocID, ItemName, ItemValue, ShowOrd from PhotoExif;

-- Volumes and photo groups

create view DocDocmInpt as
select v.ID as DocDocmID, v.DocmNo, v.DocmName, v.DocmType,
       (select PicDate from Doc where DocmNo = nullif(v.DocmNo, '') and PicDate is not null
        order by PicDate limit 1) as MinDate,
       (select PicDate from Doc where DocmNo = nullif(v.DocmNo, '') and PicDate is not null
        order by PicDate desc limit 1) as MaxDate,
       v.ComeInDate, v.StorePlace, v.Comment,
       v.OperatorID, coalesce((select UserName from Staff where ID = v.OperatorID), '') as OperatorName, v.OperatDate
from DocDocm v;

create view DocGroupInpt as
select g.ID as DocGroupID, g.YearNum, g.GroupNo, g.GroupName, g.ClassCode,
       coalesce((select ClassNameCode from DocClassQry where ClassCode = g.ClassCode), '') as ClassName,
       g.PicPlace, g.Orgi, g.Subj, g.MinDate, g.MaxDate, g.PhotoNum,
       g.OperatorID, coalesce((select UserName from Staff where ID = g.OperatorID), '') as OperatorName, g.OperatDate
from DocGroup g;

create view DocGroupDocInpt as select ID as DocGroupDocID, GroupID, Ord, FileName, FileFormat, Title from DocGroupDoc;

-- Users and their rights

create view StaffInfoInpt as
select s.ID as StaffID, s.WorkNo, s.UserName, s.UserLevel, s.LoginName, s.Password as PassWord, s.Email,
       s.EmailPassWord, coalesce((select GrpCode from StaffGrp where StaffID = s.ID), '') as GrpCode, s.Status,
       s.DepartmentID
from Staff s;

create view RightGroupInpt as
select ID as RightID, GroupName, SecretAll, ClassCodeAll, bDelete, bDownLoad, bUpLoad, bDoced, bUnDoced,
       bIsDocManager, bEditImg, bPrnImg, bPhotoBook, bView, bOther
from RightGroup;

create view StaffRightInpt as
select r.StaffID, r.RightID, g.GroupName from StaffRight r join RightGroup g on g.ID = r.RightID;

create view StaffGrpRightInpt as
select r.GrpCode, r.RightID, g.GroupName from StaffGrpRight r join RightGroup g on g.ID = r.RightID;

-- The rights groups that a user holds, in person or through the user group.
create view StaffRightQry as
select StaffID, RightID from StaffRight
union
select m.StaffID, r.RightID from StaffGrp m join StaffGrpRight r on r.GrpCode = m.GrpCode where m.StaffID is not null;

create view StaffRightMenu as
select distinct r.StaffID, m.MenuTag from StaffRightQry r join MenuItem m on m.RightID = r.RightID;

create view RightMJInpt as
select r.RightID, r.SecretID, s.Name as SecretName from RightMJ r join DocSecret s on s.ID = r.SecretID;

create view RightDepartmentInpt as
select r.RightID, r.DepartmentID, d.Name as DepartmentName
from RightDepartment r join StaffDepartment d on d.ID = r.DepartmentID;

-- Requests and logs

create view DocDownLoadAskQry as
select a.ID as DocDownLoadAskID, a.StaffID, s.UserName, a.DocID, a.DocAttribID, d.QueryNo, d.Title,
       coalesce(f.FileFormat, '') as FileFormat, f.FileSize, coalesce(f.PhotoFile, '') as PhotoFile,
       a.DownLoadAskTime, a.ComputerName, a.IsRefused
from DocDownLoadAsk a
join Staff s on s.ID = a.StaffID
join Doc d on d.ID = a.DocID
left join DocAttrib f on f.ID = a.DocAttribID and f.DocID = a.DocID
where not a.IsTreated;

create view DocDownLoadQry as
select l.ID as DocDownLoadID, l.DocID, d.QueryNo, d.Title, d.ClassName, d.SecretName, d.PeriodName, d.StatusName,
       l.StaffID, coalesce((select UserName from Staff where ID = l.StaffID), '') as UserName,
       l.DownLoadTime, l.ComputerName, l.DoType, case l.DoType when 0 then '下载' else '打印' end as DoTypeName
from DocDownLoad l join DocInpt d on d.DocID = l.DocID;

create view DocStatusChgQry as
select l.ID as DocStatusChgID, l.DocID, d.QueryNo, d.Title, d.ClassName,
       l.StaffID, coalesce((select UserName from Staff where ID = l.StaffID), '') as UserName,
       l.ChgDate, l.ComputerName, l.PrevStatus, l.NextStatus
from DocStatusChg l join DocInpt d on d.DocID = l.DocID;

create view DocPhotoBookQry as
select b.ID as DocPhotoBookID, b.DocID, d.Title, d.GroupNo,
       coalesce((select GroupName from DocGroup where GroupNo = nullif(d.GroupNo, '')), '') as GroupName,
       b.GenDate, d.GroupSerialNo, d.SerialNo, b.StaffID
from DocPhotoBook b join Doc d on d.ID = b.DocID;

create view SysRecInfo as
select r.ID as SysRecID, r.StaffID, coalesce(s.WorkNo, '') as WorkNo, coalesce(s.UserName, '') as UserName,
       coalesce(d.Name, '') as Department, r.ComputerName, r.StartTime, r.EndTime, r.UseTime, r.sUseTime
from SysRec r
left join Staff s on s.ID = r.StaffID
left join StaffDepartment d on d.ID = s.DepartmentID;

-- Settings

create view QryPhotoSavePath as select PathName, SrcOrder from SaveFilePath where PathType = 11;
create view QryPhotoReadPath as select PathName, VirtualPath, mmsPath, SrcOrder from SaveFilePath where PathType = 12;
create view QryPhotoSavePathInter as select PathName, SrcOrder from SaveFilePath where PathType = 13;

create view DocPreviewParamInpt as
select ID as DocPreviewParamID, pImgW, pImgH, pGenNailImg, vOriginalSize, vImgW, vImgH, vVideoBitrate, vAudioBitrate,
       vAudioFreq, vPreImgW, vPreImgH, aBitrate, aFreq, vCodec, aCodec
from DocPreviewParam;

-- For programs outside the system

create view DocProjectInpt as select ID as DocProjectID, ProjectCode, Name, Comment from DocProject;
create view DocUserInpt as select ID as DocUserID, Name, Comment from DocUser;
create view StaffArchiveInpt as select ID as StaffArchiveID, StaffID, Name, Comment from StaffArchive;
create view DocDocmAttribInpt as select ID as DocDocmAttribID, DocmID, ItemName, ItemValue from DocDocmAttrib;
create view UpLoadListInpt as select ID as UpLoadListID, DocID, StaffID, UpLoadTime, IsTreated from UpLoadList;
