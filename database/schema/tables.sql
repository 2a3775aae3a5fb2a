-- The tables that statements may name. They are written in SQLite's words; the PostgreSQL driver respells the few
-- that differ. Describing text is empty, never null. A key "ID" is drawn from KeyCounter unless it says otherwise.

-- Code tables. Their editors rewrite them whole, so references to them are checked at commit and never cascade.

create table DocStatus       (ID integer primary key, Name varchar(100) not null default '' unique);
create table DocSecret       (ID integer primary key, Name varchar(100) not null default '' unique);
create table DocPeriod       (ID integer primary key, Name varchar(100) not null default '' unique);
create table StaffDepartment (ID integer primary key, Name varchar(100) not null default '' unique);

create table DocComeFrom    (Name varchar(100) not null primary key, ShowOrd integer);
create table DocGroupOrgi   (Name varchar(100) not null primary key, ShowOrd integer);
create table DocGroupSubj   (Name varchar(100) not null primary key, ShowOrd integer);
create table PhotoFormat    (Name varchar(100) not null primary key, ShowOrd integer);
create table PhotoScanRate  (Name varchar(100) not null primary key, ShowOrd integer);
create table PhotoMediaType (Name varchar(100) not null primary key, ShowOrd integer);

create table DocKeys (Name varchar(500) not null primary key);

create table DocClass (
    ClassCode     varchar(100) not null primary key,
    ClassName     varchar(200) not null default '',
    ClassFullName text         not null default '',
    ClassType     varchar(1)   not null default 'P'
);

-- Users and their rights

create table Staff (
    ID            integer primary key,
    WorkNo        varchar(50)  not null default '',
    UserName      varchar(100) not null default '',
    LoginName     varchar(100) not null default '',
    Password      text         not null default '', -- an Argon2id hash; empty for the empty password
    Email         varchar(254) not null default '',
    EmailPassWord text         not null default '', -- sealed
    DepartmentID  integer references StaffDepartment deferrable initially deferred,
    UserLevel     integer      not null default 1 check (UserLevel between 0 and 32767),
    Status        varchar(20)  not null default '工作'
);
create unique index Staff_LoginName on Staff (LoginName) where LoginName <> '';

-- A user group's own row has no StaffID.
create table StaffGrp (
    ID      integer primary key,
    StaffID integer unique references Staff on delete cascade,
    GrpCode varchar(100) not null default ''
);

create table RightGroup (
    ID            integer primary key,
    GroupName     varchar(100) not null default '',
    SecretAll     boolean not null default true,
    ClassCodeAll  boolean not null default true,
    bDelete       boolean not null default false,
    bDownLoad     boolean not null default false,
    bUpLoad       boolean not null default false,
    bDoced        boolean not null default false,
    bUnDoced      boolean not null default false,
    bIsDocManager boolean not null default false,
    bEditImg      boolean not null default false,
    bPrnImg       boolean not null default false,
    bPhotoBook    boolean not null default false,
    bView         boolean not null default false,
    bOther        boolean not null default false
);
create unique index RightGroup_GroupName on RightGroup (GroupName) where GroupName <> '';

create table StaffRight (
    StaffID integer not null references Staff on delete cascade,
    RightID integer not null references RightGroup on delete cascade,
    primary key (StaffID, RightID)
);

create table StaffGrpRight (
    GrpCode varchar(100) not null,
    RightID integer      not null references RightGroup on delete cascade,
    primary key (GrpCode, RightID)
);

create table MenuItem (
    RightID integer not null references RightGroup on delete cascade,
    MenuTag integer not null,
    primary key (RightID, MenuTag)
);

-- The secrecy levels that a rights group covers.
create table RightMJ (
    RightID  integer not null references RightGroup on delete cascade,
    SecretID integer not null references DocSecret deferrable initially deferred,
    primary key (RightID, SecretID)
);

create table RightClassCode (
    RightID   integer      not null references RightGroup on delete cascade,
    ClassCode varchar(100) not null,
    primary key (RightID, ClassCode)
);

create table RightDepartment (
    RightID      integer not null references RightGroup on delete cascade,
    DepartmentID integer not null references StaffDepartment deferrable initially deferred,
    primary key (RightID, DepartmentID)
);

-- Records. Their users, class, volume and group are no foreign keys: a record outlives them all.

create table Doc (
    ID              integer primary key,
    SerialNo        integer,
    DocType         varchar(20)   not null default '照片档案',
    ClassCode       varchar(100)  not null default '',
    QueryNo         varchar(200)  not null default '',
    StatusID        integer references DocStatus deferrable initially deferred,
    SecretID        integer references DocSecret deferrable initially deferred,
    PeriodID        integer references DocPeriod deferrable initially deferred,
    Title           varchar(1000) not null default '',
    PicMan          varchar(200)  not null default '',
    PicDate         date,
    PicPlace        varchar(500)  not null default '',
    People          varchar(2000) not null default '',
    Duty            varchar(200)  not null default '',
    ComeFrom        varchar(100)  not null default '',
    MediaShape      varchar(100)  not null default '',
    KeyWords        varchar(2000) not null default '',
    Content         text          not null default '',
    Comment         text          not null default '',
    Comm1           varchar(500)  not null default '',
    Comm2           varchar(500)  not null default '',
    Comm3           varchar(500)  not null default '',
    Comm4           varchar(500)  not null default '',
    DocmNo          varchar(50)   not null default '',
    DocmPageNo      integer,
    GroupNo         varchar(50)   not null default '',
    GroupSerialNo   integer,
    SubmitStaffID   integer,
    SubmitDate      timestamp(0),
    DealStaffID     integer,
    DealDate        timestamp(0),
    ArchivesStaffID integer,
    ArchivesDate    timestamp(0),
    FromTime        timestamp(0),
    ToTime          timestamp(0),
    LengthTime      varchar(8)    not null default '' -- hh:mm:ss
);
create unique index Doc_SerialNo on Doc (SerialNo);
create index Doc_QueryNo on Doc (QueryNo);
-- Holds all that a class's list and its next query number read. The three code keys have no index of their own:
-- a few values share all records, and the planner would prefer such an index to this one.
create index Doc_ClassCode on Doc (ClassCode, StatusID, QueryNo);
create index Doc_DocmNo on Doc (DocmNo, PicDate);
create index Doc_GroupNo on Doc (GroupNo, PicDate);
create index Doc_PicDate on Doc (PicDate);
create index Doc_ArchivesDate on Doc (ArchivesDate);

-- The attachments.
create table DocAttrib (
    ID         integer primary key,
    DocID      integer      not null references Doc on delete cascade,
    FileFormat varchar(100) not null default '',
    DataRate   varchar(100) not null default '',
    PicSize    varchar(100) not null default '',
    Property   varchar(20)  not null default '',
    FileSize   integer,
    FileSizeKB integer generated always as (FileSize / 1024) stored,
    IsDefault  boolean      not null default false,
    PhotoFile  varchar(500) not null default ''
);
create index DocAttrib_DocID on DocAttrib (DocID);
create index DocAttrib_PhotoFile on DocAttrib (lower(replace(trim(PhotoFile), '/', '\')));

create table DocVideoImg (
    ID       integer primary key,
    DocID    integer      not null references Doc on delete cascade,
    FileName varchar(500) not null default ''
);
create index DocVideoImg_DocID on DocVideoImg (DocID);
create index DocVideoImg_FileName on DocVideoImg (lower(replace(trim(FileName), '/', '\')));

create table PhotoExif (
    ID        integer primary key,
    DocID     integer      not null references Doc on delete cascade,
    TagValue  integer, -- null in a row that a user typed
    ItemName  varchar(200) not null default '',
    ItemValue text         not null default '',
    ShowOrd   integer
);
create index PhotoExif_DocID on PhotoExif (DocID);

-- The 14 values of a record's colour histogram.
create table ImgHis (
    DocID integer          not null references Doc on delete cascade,
    Ord   integer          not null,
    His   double precision not null,
    primary key (DocID, Ord)
) without rowid;

-- The distances that a user's last similar-image search found.
create table ImgDis (
    StaffID integer          not null references Staff on delete cascade,
    DocID   integer          not null references Doc on delete cascade,
    fDis    double precision not null,
    primary key (StaffID, DocID)
) without rowid;
create index ImgDis_DocID on ImgDis (DocID);

-- Volumes and photo groups

create table DocDocm (
    ID         integer primary key,
    DocmNo     varchar(50)   not null default '',
    DocmName   varchar(1000) not null default '',
    DocmType   varchar(1)    not null default '',
    ComeInDate date,
    StorePlace varchar(500)  not null default '',
    Comment    text          not null default '',
    OperatDate timestamp(0),
    OperatorID integer
);
create unique index DocDocm_DocmNo on DocDocm (DocmNo) where DocmNo <> '';
create index DocDocm_ByNumber on DocDocm (DocmNo);

create table DocGroup (
    ID         integer primary key,
    YearNum    varchar(10)   not null default '',
    GroupNo    varchar(50)   not null default '',
    GroupName  varchar(1000) not null default '',
    ClassCode  varchar(100)  not null default '',
    PicPlace   varchar(500)  not null default '',
    Orgi       varchar(100)  not null default '',
    Subj       varchar(100)  not null default '',
    MinDate    date,
    MaxDate    date,
    PhotoNum   integer,
    OperatDate timestamp(0),
    OperatorID integer
);
create unique index DocGroup_GroupNo on DocGroup (GroupNo) where GroupNo <> '';
create index DocGroup_ByNumber on DocGroup (GroupNo);
create index DocGroup_YearNum on DocGroup (YearNum, GroupNo);

create table DocGroupDoc (
    ID         integer primary key,
    GroupID    integer       not null references DocGroup on delete cascade,
    Ord        integer,
    FileName   varchar(500)  not null default '',
    FileFormat varchar(100)  not null default '',
    Title      varchar(1000) not null default ''
);
create index DocGroupDoc_GroupID on DocGroupDoc (GroupID);
create index DocGroupDoc_FileName on DocGroupDoc (lower(replace(trim(FileName), '/', '\')));

-- Requests and logs. A log outlives its user.

-- Programs outside the system insert these rows, so the engine numbers them.
create table DocDownLoadAsk (
    ID              integer primary key autoincrement,
    DocID           integer      not null references Doc on delete cascade,
    DocAttribID     integer,
    StaffID         integer      not null references Staff on delete cascade,
    ComputerName    varchar(100) not null default '',
    DownLoadAskTime timestamp(0) default (datetime('now', 'localtime')),
    IsRefused       boolean      not null default false,
    IsTreated       boolean      not null default false
);
create index DocDownLoadAsk_DocID on DocDownLoadAsk (DocID);
create index DocDownLoadAsk_StaffID on DocDownLoadAsk (StaffID);

create table DocDownLoad (
    ID           integer primary key,
    DocID        integer      not null references Doc on delete cascade,
    DocAttribID  integer,
    StaffID      integer,
    DownLoadTime timestamp(0),
    ComputerName varchar(100) not null default '',
    DoType       integer      not null default 0 -- 0 a download, 1 a print
);
create index DocDownLoad_DocID on DocDownLoad (DocID);
create index DocDownLoad_StaffID on DocDownLoad (StaffID);
create index DocDownLoad_DownLoadTime on DocDownLoad (DownLoadTime);

create table DocStatusChg (
    ID           integer primary key,
    DocID        integer      not null references Doc on delete cascade,
    StaffID      integer,
    ChgDate      timestamp(0),
    ComputerName varchar(100) not null default '',
    PrevStatus   varchar(100) not null default '',
    NextStatus   varchar(100) not null default ''
);
create index DocStatusChg_DocID on DocStatusChg (DocID);
create index DocStatusChg_ChgDate on DocStatusChg (ChgDate);

-- The album exports.
create table DocPhotoBook (
    ID      integer primary key,
    DocID   integer not null,
    GenDate timestamp(0),
    StaffID integer
);
create index DocPhotoBook_GenDate on DocPhotoBook (GenDate);

-- The usage rows: one for each login.
create table SysRec (
    ID           integer primary key,
    StaffID      integer,
    ComputerName varchar(100) not null default '',
    StartTime    timestamp(0),
    EndTime      timestamp(0),
    UseTime      double precision, -- in days
    sUseTime     varchar(20)  not null default ''
);
create index SysRec_StartTime on SysRec (StartTime);

-- Settings

-- The caption catalogue.
create table DocCommFld (
    ID        integer primary key,
    SurName   varchar(50)  not null default '',
    DisName   varchar(100) not null default '',
    IsUsed    boolean      not null default true,
    CanModify boolean      not null default false
);

create table DocPhotoBookFld (
    ID      integer primary key,
    SurName varchar(50) not null default '',
    IsUsed  boolean     not null default false
);

create table DocPreviewParam (
    ID            integer primary key,
    pImgW         integer,
    pImgH         integer,
    pGenNailImg   boolean not null default false,
    vOriginalSize boolean not null default false,
    vImgW         integer,
    vImgH         integer,
    vVideoBitrate integer,
    vAudioBitrate integer,
    vAudioFreq    integer,
    vPreImgW      integer,
    vPreImgH      integer,
    aBitrate      integer,
    aFreq         integer,
    vCodec        varchar(100) not null default '',
    aCodec        varchar(100) not null default ''
);

create table PhotoShrink (ID integer primary key, ImgW integer, ImgH integer, IsShrink boolean not null default false);

create table SaveFilePath (
    ID          integer primary key,
    SrcOrder    integer,
    PathName    text not null default '',
    VirtualPath text not null default '',
    PathType    integer, -- 11 the save root, 12 a read path, 13 the web upload path
    mmsPath     text not null default ''
);

create table DocHost (
    ID         integer primary key,
    wwwHost    varchar(500) not null default '',
    EmailHost  varchar(500) not null default '',
    HostVerify boolean      not null default false,
    UseMyEmail boolean      not null default false,
    EmailAdd   varchar(254) not null default '',
    EmailPwd   text         not null default '' -- sealed
);

-- Kept for programs outside the system: the server stores these rows, and no window shows them.

create table DocProject (
    ID          integer primary key,
    ProjectCode varchar(100) not null default '',
    Name        varchar(200) not null default '',
    Comment     text         not null default ''
);

create table DocUser (ID integer primary key, Name varchar(200) not null default '', Comment text not null default '');

create table StaffArchive (
    ID      integer primary key,
    StaffID integer references Staff on delete cascade,
    Name    varchar(200) not null default '',
    Comment text         not null default ''
);

create table DocDocmAttrib (
    ID        integer primary key,
    DocmID    integer references DocDocm on delete cascade,
    ItemName  varchar(200) not null default '',
    ItemValue text         not null default ''
);

create table UpLoadList (
    ID         integer primary key,
    DocID      integer references Doc on delete cascade,
    StaffID    integer,
    UpLoadTime timestamp(0),
    IsTreated  boolean not null default false
);
create index UpLoadList_DocID on UpLoadList (DocID);

-- Jobs for the conversion program.
create table DocConvert (
    ID           integer primary key,
    DocAttribID  integer,
    AttribType   integer,
    DestFileName text not null default '',
    DestFilePath text not null default '',
    TransCommand text not null default '',
    Job          text not null default '',
    SubmitID     integer,
    SubmitDate   timestamp(0)
);
