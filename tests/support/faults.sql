-- Lets a test make the server refuse writes: see DatabaseTest::refuseWrites. The triggers are there from the
-- start, because a connection does not notice a trigger that is created after it has used the table.
create exception TEST_REFUSAL 'refused';
grant usage on exception TEST_REFUSAL to public;
commit;

set term ^;
execute block as
declare name varchar(31);
begin
    for select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 into name do
        execute statement 'create trigger NO_' || name || ' for ' || name
            || ' before insert or update or delete as begin'
            || ' if (rdb$get_context(''USER_SESSION'', ''' || name || ''') = ''refuse'') then exception TEST_REFUSAL;'
            || ' end';
end^
commit^
