-- The scheduled judgement's own schema: what the scheduler's job calls lives here (db/scheduler.sql).
-- The definer role owns it, as it owns the schema public (db/grants.sql), so neither the
-- application role nor a database's owner can create in it or replace what it holds.
CREATE SCHEMA IF NOT EXISTS ruv_jadwal;
