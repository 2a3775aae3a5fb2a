-- The tables that the database keeps for itself. No statement of the dialect can name them.

create table SchemaVersion (Version integer not null);

create table KeyCounter (Name text not null primary key, LastKey integer not null);

create table LoginToken (
    TokenHash text    not null primary key,
    StaffID   integer not null references Staff on delete cascade,
    UsageID   integer not null references SysRec on delete cascade
);

create table Receipt (ID text not null primary key, Made timestamp(0) not null, Answer text not null default '');
create index Receipt_Made on Receipt (Made);

-- Moved by triggers whenever users, their rights or their logins change; it has one row.
create table RightsChange (Number integer not null);
insert into RightsChange values (0);
