-- A truncation of ImgHis, also one that a truncation of Doc cascades to, fires none of the row changes that the log
-- follows: it empties the log instead, and starts it again at a new position with a new stamp, so that every colour
-- index that remembers a position of before finds it gone and reads itself anew, as after a restore.
create or replace function log_colour_truncation() returns trigger language plpgsql as $$
begin
    perform pg_advisory_xact_lock(hashtext('orvane'));
    delete from ColourChange;
    insert into ColourChange(DocID, Stamp) values (0, colour_stamp());
    return null;
end $$;

create or replace trigger ImgHis_Truncated after truncate on ImgHis
    for each statement execute function log_colour_truncation();
