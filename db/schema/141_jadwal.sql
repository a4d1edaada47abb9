-- The scheduled judgement's own schema: what the scheduler's job calls lives here (db/scheduler.sql).
-- The definer role owns it (db/grants.sql), so neither the application role nor a database's
-- owner (who owns the schema public) can create in it or replace what it holds.
CREATE SCHEMA IF NOT EXISTS ruv_jadwal;
