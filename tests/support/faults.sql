-- Lets a test make the server refuse writes: see DatabaseTest::refuseWrites and refuseEachWriteOf. The triggers
-- are there from the start, because a connection does not notice a trigger that is created after it has used
-- the table. Context variables outlive a rollback, so the count and the refused table survive the undoing.
create exception TEST_REFUSAL 'refused';
grant usage on exception TEST_REFUSAL to public;
commit;

set term ^;
execute block as
declare name varchar(31);
begin
    for select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 into name do
        execute statement 'create trigger NO_' || name || ' for ' || name
            || ' before insert or update or delete as'
            || ' declare writes integer; declare ignored integer;'
            || ' begin'
            || ' if (rdb$get_context(''USER_SESSION'', ''' || name || ''') = ''refuse'') then exception TEST_REFUSAL;'
            || ' if (rdb$get_context(''USER_SESSION'', ''TEST_REFUSE_AT'') is not null) then begin'
            || ' writes = cast(coalesce(rdb$get_context(''USER_SESSION'', ''TEST_WRITES''), ''0'') as integer) + 1;'
            || ' ignored = rdb$set_context(''USER_SESSION'', ''TEST_WRITES'', writes);'
            || ' if (writes = cast(rdb$get_context(''USER_SESSION'', ''TEST_REFUSE_AT'') as integer)) then begin'
            || ' ignored = rdb$set_context(''USER_SESSION'', ''TEST_REFUSED'', ''' || name || ''');'
            || ' exception TEST_REFUSAL;'
            || ' end end end';
end^
commit^
