-- The functions that the SQLite driver brings along in C++.

create function acting_user() returns bigint language sql stable parallel safe
    as $$ select cast(nullif(current_setting('orvane.acting_user', true), '') as bigint) $$;

create function number_in(digits text) returns bigint language sql immutable parallel safe
    as $$ select case when digits ~ '^ *[0-9]{1,18} *$' then cast(digits as bigint) end $$;
