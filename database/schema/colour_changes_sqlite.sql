-- The log of the changes of ImgHis, in SQLite's words. Deleting a record deletes its rows, and so logs them too.

-- The records whose colour histogram changed, in the order in which the changes committed, for the colour indexes of
-- the servers. Each row has a random stamp, so that a server which remembers the last change it read can tell it from
-- another that took its place in a database restored from an older copy.
create table ColourChange (Seq integer primary key autoincrement, DocID integer not null, Stamp integer not null);

create trigger ImgHis_Inserted after insert on ImgHis begin
    insert into ColourChange(DocID, Stamp) values (new.DocID, random());
end;

create trigger ImgHis_Updated after update on ImgHis begin
    insert into ColourChange(DocID, Stamp) values (old.DocID, random());
    insert into ColourChange(DocID, Stamp) select new.DocID, random() where new.DocID <> old.DocID;
end;

create trigger ImgHis_Deleted after delete on ImgHis begin
    insert into ColourChange(DocID, Stamp) values (old.DocID, random());
end;

-- The first position, so that the log is never empty.
insert into ColourChange(DocID, Stamp) values (0, random());
