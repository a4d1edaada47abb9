-- The first thing done as the superuser in one of our databases (db/apply.sh, db/grants.sql).
-- A database's owner may set the database's search path and role and put functions, operators
-- and types of its own on that path; in PostgreSQL 15 it may also let itself or anyone create in
-- the schema public before we take it. So the file stops at its first error whatever psql was
-- told, runs as the session's own user, searches the catalog alone, and takes our four schemas
-- before anything in them is written or called: each belongs to ruvolinta_owner (the later ones
-- are made here, so that nobody makes them first), and no other role but a superuser may create
-- there or pass a right on (the schemas' CREATE and grant options, the default privileges of
-- other roles there, are taken away; USAGE stays). Anything in them that belongs to a role other
-- than ruvolinta_owner or a superuser (an object, an extension placed there, the function of a
-- trigger on one of our tables) would run as whoever calls or fires it: the file stops, naming
-- it, and changes nothing. So it does when an extension the build uses is another role's or lies
-- elsewhere than the build puts it (its owner, or the owner of its schema, could drop it and what
-- of ours uses it); the trusted ones, which a database's owner may make, are made here first.
\set ON_ERROR_STOP on
SET ROLE NONE;
SET search_path = pg_catalog, pg_temp;
-- Each statement reads what was committed before it began, whatever default the database's owner
-- set: under repeatable read the check after the wait below would read the catalog as it was
-- before the wait.
SET default_transaction_isolation = 'read committed';
-- How long the guard as a whole waits for what others hold, at most: a minute, unless psql is
-- given -v guard_wait=SECONDS. Set in the session, so that no default of the database's owner counts.
\if :{?guard_wait}
\else
\set guard_wait 60
\endif
SET ruvolinta.guard_wait = :'guard_wait';
-- What the guard's own work may take past that bound (naming who holds what, the second pass's
-- checks after a wait that ended then): a fraction of a second, so two leave room on a busy server.
SET ruvolinta.guard_reserve = '2';
DO $$
BEGIN
    IF pg_catalog.make_interval(secs => pg_catalog.current_setting('ruvolinta.guard_wait')::double precision) <= interval '0' THEN
        RAISE EXCEPTION 'guard_wait must be a number of seconds above 0, not %', pg_catalog.current_setting('ruvolinta.guard_wait');
    END IF;
END $$;
-- One statement of the guard may wait on others' locks again and again (CREATE EXTENSION on each
-- object an owner holds in turn, each wait with a lock limit of its own): the statement limit,
-- which the server starts once for the whole DO below, however often it commits, stops it all
-- past the bound and the reserve. The session's own limit is put back after it.
SELECT pg_catalog.current_setting('statement_timeout') AS ruv_guard_statement_timeout_before,
       LEAST(pg_catalog.ceil((pg_catalog.current_setting('ruvolinta.guard_wait')::double precision
                              + pg_catalog.current_setting('ruvolinta.guard_reserve')::double precision) * 1000),
             2147483647)::bigint AS ruv_guard_statement_timeout
\gset
SET statement_timeout = :'ruv_guard_statement_timeout';

DO $$
DECLARE
    s name;
    ours oid[];
    hak record;
    fremd text;
    pass integer := 1;
    older text[];
    terbuka text;
    ext name;
    batas interval;
    cadangan interval;
    sampai timestamptz;
    lagi boolean;
    meldung text;
    rinci text;
    saran text;
    -- Every control character, C1 included, by its code (whatever the encoding, the locale or
    -- the owner's standard_conforming_strings): none that another role put in a name, a gid or a
    -- statement reaches the administrator's terminal, where it could rewrite what was printed.
    kendali CONSTANT text := E'[\\x01-\\x1f\\x7f-\\x9f]';
BEGIN
    -- The rights taken must be committed before the checks below can trust what they read.
    IF pg_catalog.transaction_timestamp() <> pg_catalog.statement_timestamp() THEN
        RAISE EXCEPTION 'this file must run outside a transaction block: apply it without psql''s -1 (--single-transaction) and with AUTOCOMMIT on';
    END IF;
    batas := pg_catalog.make_interval(secs => pg_catalog.current_setting('ruvolinta.guard_wait')::double precision);
    cadangan := pg_catalog.make_interval(secs => pg_catalog.current_setting('ruvolinta.guard_reserve')::double precision);
    -- One deadline for every wait of both passes, from the moment the statement limit began to
    -- run: an owner who lets go of one lock while holding the next gains no time.
    sampai := pg_catalog.statement_timestamp() + batas;
    -- Checked twice: before anything is committed, so that a refusal changes nothing; then once
    -- the rights taken are committed and every transaction of this database that began before
    -- has ended, since one of them may have created something here while it still could.
    LOOP
        lagi := false;
        BEGIN
            BEGIN
                -- No wait on another's lock outlasts the deadline, whatever the database's owner
                -- set: it ends in words below, naming who may hold it.
                PERFORM pg_catalog.set_config('lock_timeout', LEAST(GREATEST(1, pg_catalog.ceil(
                    pg_catalog.date_part('epoch', sampai - pg_catalog.clock_timestamp()) * 1000)), 2147483647)::bigint::text, true);
                IF pass = 2 THEN
                    -- Every transaction holds the lock of its virtual id from its start to its end, whatever
                    -- process runs it (a session, an autovacuum worker running an index's function as its
                    -- table's owner, any background worker) and whatever the statistics show of it: each one
                    -- of this database, or of a process whose database is not known, is waited for. A
                    -- prepared one holds none, and its start is not kept: each of this database is waited for.
                    older := ARRAY(SELECT l.virtualxid FROM pg_catalog.pg_locks l
                                   LEFT JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid
                                   WHERE l.locktype = 'virtualxid' AND l.granted AND l.pid <> pg_catalog.pg_backend_pid()
                                     AND (a.datid IS NULL OR a.datname = pg_catalog.current_database()));
                    -- Autovacuum's own work loses nothing when ended (the launcher takes it up again, and what
                    -- it starts from now on can no longer create in our schemas): it is ended, so that a long
                    -- vacuum holds up no re-apply. A termination, unlike a cancel, no function can catch.
                    PERFORM pg_catalog.pg_terminate_backend(l.pid)
                    FROM pg_catalog.pg_locks l JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid
                    WHERE l.locktype = 'virtualxid' AND l.granted AND l.virtualxid = ANY (older)
                      AND a.backend_type = 'autovacuum worker';
                    LOOP
                        PERFORM pg_catalog.pg_stat_clear_snapshot();
                        SELECT pg_catalog.string_agg(w.what, ', ' ORDER BY w.what) INTO terbuka
                        FROM (SELECT pg_catalog.format('%s %s%s: %s', coalesce(a.backend_type, 'process'), l.pid,
                                                       coalesce(' of ' || a.usename, ''),
                                                       coalesce(pg_catalog.left(pg_catalog.regexp_replace(nullif(a.query, ''),
                                                                                                          E'[\\t\\n\\v\\f\\r ]+', ' ', 'g'), 100),
                                                                a.state, '?')) AS what
                              FROM pg_catalog.pg_locks l LEFT JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid
                              WHERE l.locktype = 'virtualxid' AND l.granted AND l.virtualxid = ANY (older)
                              UNION ALL
                              SELECT pg_catalog.format('prepared transaction %L of %s', p.gid, p.owner)
                              FROM pg_catalog.pg_prepared_xacts p
                              WHERE p.database = pg_catalog.current_database()) w;
                        EXIT WHEN terbuka IS NULL;
                        IF pg_catalog.clock_timestamp() > sampai THEN
                            RAISE EXCEPTION 'transactions that may have begun before our schemas were taken are still open after %: %', batas, terbuka
                                USING HINT = 'end them (SELECT pg_terminate_backend(pid) as a superuser; a prepared one by COMMIT PREPARED '
                                             'or ROLLBACK PREPARED), then apply the file again';
                        END IF;
                        PERFORM pg_catalog.pg_sleep(0.05);
                    END LOOP;
                    PERFORM pg_catalog.set_config('lock_timeout', LEAST(GREATEST(1, pg_catalog.ceil(
                        pg_catalog.date_part('epoch', sampai - pg_catalog.clock_timestamp()) * 1000)), 2147483647)::bigint::text, true);
                END IF;
                IF pass = 1 THEN
                    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'ruvolinta_owner') THEN
                        CREATE ROLE ruvolinta_owner NOLOGIN;
                    END IF;
                    FOREACH s IN ARRAY ARRAY['public', 'ruv_jadwal', 'ruv_skala', 'ruv_loopback']::name[] LOOP
                        IF EXISTS (SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = s) THEN
                            EXECUTE pg_catalog.format('ALTER SCHEMA %I OWNER TO ruvolinta_owner', s);
                        ELSE
                            EXECUTE pg_catalog.format('CREATE SCHEMA %I AUTHORIZATION ruvolinta_owner', s);
                        END IF;
                    END LOOP;
                END IF;
                ours := ARRAY(SELECT oid FROM pg_catalog.pg_namespace
                              WHERE nspname IN ('public', 'ruv_jadwal', 'ruv_skala', 'ruv_loopback'));
                IF pass = 1 THEN
                    -- What the owner (so the database's owner, before we took the schema) gave others: CREATE and
                    -- grant options go, with whatever was passed on from them.
                    FOR hak IN
                        SELECT n.nspname, a.privilege_type, a.is_grantable,
                               CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE pg_catalog.quote_ident(r.rolname) END AS who
                        FROM pg_catalog.pg_namespace n CROSS JOIN LATERAL pg_catalog.aclexplode(n.nspacl) a
                        LEFT JOIN pg_catalog.pg_roles r ON r.oid = a.grantee
                        WHERE n.oid = ANY (ours) AND a.grantor = n.nspowner AND (a.privilege_type = 'CREATE' OR a.is_grantable)
                          AND NOT coalesce(r.rolsuper, false) AND coalesce(r.rolname, '') <> 'ruvolinta_owner'
                    LOOP
                        EXECUTE pg_catalog.format('REVOKE %s%s ON SCHEMA %I FROM %s CASCADE',
                                                  CASE WHEN hak.privilege_type = 'CREATE' THEN '' ELSE 'GRANT OPTION FOR ' END,
                                                  hak.privilege_type, hak.nspname, hak.who);
                    END LOOP;
                    -- Default privileges other roles set for what they would create here.
                    FOR hak IN
                        SELECT d.defaclrole::regrole AS owner, n.nspname,
                               CASE d.defaclobjtype WHEN 'r' THEN 'TABLES' WHEN 'S' THEN 'SEQUENCES' WHEN 'f' THEN 'FUNCTIONS'
                                                    WHEN 'T' THEN 'TYPES' END AS kind,
                               CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE pg_catalog.quote_ident(r.rolname) END AS who
                        FROM pg_catalog.pg_default_acl d JOIN pg_catalog.pg_namespace n ON n.oid = d.defaclnamespace
                        JOIN pg_catalog.pg_roles o ON o.oid = d.defaclrole
                        CROSS JOIN LATERAL (SELECT DISTINCT x.grantee FROM pg_catalog.aclexplode(d.defaclacl) x) a
                        LEFT JOIN pg_catalog.pg_roles r ON r.oid = a.grantee
                        WHERE n.oid = ANY (ours) AND NOT o.rolsuper AND o.rolname <> 'ruvolinta_owner'
                    LOOP
                        EXECUTE pg_catalog.format('ALTER DEFAULT PRIVILEGES FOR ROLE %s IN SCHEMA %I REVOKE ALL ON %s FROM %s',
                                                  hak.owner, hak.nspname, hak.kind, hak.who);
                    END LOOP;
                    SELECT pg_catalog.string_agg(x.what, '; ' ORDER BY x.what) INTO fremd
                    FROM (SELECT pg_catalog.format('%s on schema %I to %s (given by %s)', a.privilege_type
                                                       || CASE WHEN a.is_grantable THEN ' with grant option' ELSE '' END,
                                                   n.nspname, CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE r.rolname::text END,
                                                   a.grantor::regrole) AS what
                          FROM pg_catalog.pg_namespace n CROSS JOIN LATERAL pg_catalog.aclexplode(n.nspacl) a
                          LEFT JOIN pg_catalog.pg_roles r ON r.oid = a.grantee
                          WHERE n.oid = ANY (ours) AND (a.privilege_type = 'CREATE' OR a.is_grantable)
                            AND NOT coalesce(r.rolsuper, false) AND coalesce(r.rolname, '') <> 'ruvolinta_owner'
                          UNION ALL
                          SELECT pg_catalog.format('default privileges of %s in schema %I', d.defaclrole::regrole, n.nspname)
                          FROM pg_catalog.pg_default_acl d JOIN pg_catalog.pg_namespace n ON n.oid = d.defaclnamespace
                          JOIN pg_catalog.pg_roles o ON o.oid = d.defaclrole
                          WHERE n.oid = ANY (ours) AND NOT o.rolsuper AND o.rolname <> 'ruvolinta_owner') x;
                    IF fremd IS NOT NULL THEN
                        RAISE EXCEPTION 'these rights on our schemas could not be taken away: %', fremd
                            USING HINT = 'revoke them as the role that gave them, then apply the file again';
                    END IF;
                END IF;
                SELECT pg_catalog.string_agg(pg_catalog.format('extension %s in schema %s (owner %s)', e.extname,
                                                               n.nspname, e.extowner::regrole), '; ' ORDER BY e.extname) INTO fremd
                FROM (VALUES ('pgcrypto'::name, 'public'::name), ('btree_gist', 'public'), ('dblink', 'ruv_loopback')) w (extname, nspname)
                JOIN pg_catalog.pg_extension e ON e.extname = w.extname
                JOIN pg_catalog.pg_namespace n ON n.oid = e.extnamespace
                JOIN pg_catalog.pg_roles r ON r.oid = e.extowner
                WHERE n.nspname <> w.nspname OR NOT r.rolsuper;
                IF fremd IS NOT NULL THEN
                    RAISE EXCEPTION 'the build''s extensions must be a superuser''s, pgcrypto and btree_gist in the schema public, dblink in ruv_loopback: %', fremd
                        USING HINT = 'drop them if you know what they are (with whatever uses them), then apply the file again';
                END IF;
                SELECT pg_catalog.string_agg(pg_catalog.format('%s %s (owner %s)', x.kind, x.what, x.owner::regrole), '; '
                                             ORDER BY x.kind, x.what) INTO fremd
                FROM (SELECT 'function' AS kind, p.oid::regprocedure::text AS what, p.proowner AS owner FROM pg_catalog.pg_proc p
                      WHERE p.pronamespace = ANY (ours)
                      UNION ALL
                      SELECT 'relation', c.oid::regclass::text, c.relowner FROM pg_catalog.pg_class c
                      WHERE c.relnamespace = ANY (ours)
                      UNION ALL
                      SELECT 'type', t.oid::regtype::text, t.typowner FROM pg_catalog.pg_type t
                      WHERE t.typnamespace = ANY (ours)
                      UNION ALL
                      SELECT 'operator', o.oid::regoperator::text, o.oprowner FROM pg_catalog.pg_operator o
                      WHERE o.oprnamespace = ANY (ours)
                      UNION ALL
                      SELECT 'extension', e.extname::text, e.extowner FROM pg_catalog.pg_extension e
                      WHERE e.extnamespace = ANY (ours)
                      UNION ALL
                      SELECT 'trigger', pg_catalog.format('%s on %s', g.tgname, c.oid::regclass), p.proowner
                      FROM pg_catalog.pg_trigger g JOIN pg_catalog.pg_class c ON c.oid = g.tgrelid
                      JOIN pg_catalog.pg_proc p ON p.oid = g.tgfoid
                      WHERE c.relnamespace = ANY (ours)) x
                JOIN pg_catalog.pg_roles r ON r.oid = x.owner
                WHERE NOT r.rolsuper AND r.rolname <> 'ruvolinta_owner';
                -- Never to be taken over: given to one of our roles, that code would run with its rights.
                IF fremd IS NOT NULL THEN
                    RAISE EXCEPTION 'these belong to a role other than ruvolinta_owner or a superuser, which could make them run as ours: %', fremd
                        USING HINT = 'drop them if you know what they are, then apply the file again. A database restored by a role that '
                                     'is no superuser cannot be made safe in place: restore it as the superuser from a dump you trust';
                END IF;
                -- Made once nothing of another role was seen in public, whose operators their scripts
                -- would otherwise pick; in the transaction that takes the rights, so that no owner makes
                -- them first once it could no longer create, and checked by the second pass.
                IF pass = 1 THEN
                    FOREACH ext IN ARRAY ARRAY['pgcrypto', 'btree_gist']::name[] LOOP
                        IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_extension e WHERE e.extname = ext) THEN
                            EXECUTE pg_catalog.format('CREATE EXTENSION %I SCHEMA public', ext);
                        END IF;
                    END LOOP;
                END IF;
            EXCEPTION
                WHEN lock_not_available OR query_canceled THEN
                    -- A cancel before the deadline is not the bound's (the administrator's own): as it came.
                    IF SQLSTATE = '57014' AND pg_catalog.clock_timestamp() < sampai THEN
                        RAISE;
                    END IF;
                    IF pass = 2 AND SQLSTATE = '57014' THEN
                        -- The statement limit, past the deadline, with what was still open at the last look.
                        RAISE EXCEPTION 'the guard did not end within % and % for its own work; transactions that may have begun before our schemas were taken were still open: %',
                            batas, cadangan, coalesce(terbuka, 'none')
                            USING HINT = 'end them (SELECT pg_terminate_backend(pid) as a superuser; a prepared one by COMMIT PREPARED '
                                         'or ROLLBACK PREPARED), then apply the file again';
                    END IF;
                    SELECT pg_catalog.string_agg(w.what, ', ' ORDER BY w.what) INTO terbuka
                    FROM (SELECT pg_catalog.format('%s %s%s: %s', a.backend_type, a.pid, coalesce(' of ' || a.usename, ''),
                                                   coalesce(pg_catalog.left(pg_catalog.regexp_replace(nullif(a.query, ''),
                                                                                                      E'[\\t\\n\\v\\f\\r ]+', ' ', 'g'), 100),
                                                            a.state, '?')) AS what
                          FROM pg_catalog.pg_stat_activity a
                          WHERE a.datname = pg_catalog.current_database() AND a.pid <> pg_catalog.pg_backend_pid()
                            AND a.backend_xid IS NOT NULL
                          UNION ALL
                          SELECT pg_catalog.format('prepared transaction %L of %s', p.gid, p.owner)
                          FROM pg_catalog.pg_prepared_xacts p
                          WHERE p.database = pg_catalog.current_database()) w;
                    -- A lock limit ends one wait; the statement limit ends one statement that waited
                    -- on one lock after another until past the deadline.
                    RAISE EXCEPTION '%; the transactions of this database that have written: %',
                        CASE WHEN SQLSTATE = '55P03'
                             THEN pg_catalog.format('waited %s for a lock that another transaction holds on what our schemas need', batas)
                             ELSE pg_catalog.format('the guard did not end within %s and %s for its own work, waiting on locks that '
                                                    'other transactions held one after another on what our schemas need', batas, cadangan)
                        END, coalesce(terbuka, 'none now')
                        USING HINT = 'let them end, or end them (SELECT pg_terminate_backend(pid) as a superuser; a prepared one by '
                                     'COMMIT PREPARED or ROLLBACK PREPARED), then apply the file again';
                WHEN unique_violation OR internal_error OR deadlock_detected OR serialization_failure THEN
                    -- Another transaction committed what this one waited on (a schema's row changed,
                    -- one of our names taken), or met it in a deadlock: read again, in a new
                    -- transaction, what it left (within the deadline).
                    IF pass = 2 OR (SQLSTATE = 'XX000' AND SQLERRM NOT LIKE 'tuple concurrently %') THEN
                        RAISE;
                    END IF;
                    lagi := true;
            END;
        EXCEPTION
            WHEN OTHERS THEN
                -- What is raised above quotes names, gids and statements that other roles chose (in
                -- the words of its refusals, or in an error of the server's): as it was, without
                -- their control characters, and without the statement it came from.
                GET STACKED DIAGNOSTICS meldung = MESSAGE_TEXT, rinci = PG_EXCEPTION_DETAIL, saran = PG_EXCEPTION_HINT;
                meldung := pg_catalog.regexp_replace(meldung, kendali, '?', 'g');
                rinci := pg_catalog.regexp_replace(rinci, kendali, '?', 'g');
                saran := pg_catalog.regexp_replace(saran, kendali, '?', 'g');
                IF rinci = '' AND saran = '' THEN
                    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = meldung;
                ELSIF rinci = '' THEN
                    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = meldung, HINT = saran;
                ELSIF saran = '' THEN
                    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = meldung, DETAIL = rinci;
                ELSE
                    RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = meldung, DETAIL = rinci, HINT = saran;
                END IF;
        END;
        IF lagi THEN
            IF pg_catalog.clock_timestamp() > sampai THEN
                RAISE EXCEPTION 'our schemas were changed by other transactions at every try for %', batas
                    USING HINT = 'apply the file again once nobody else changes them';
            END IF;
            ROLLBACK;
            PERFORM pg_catalog.pg_sleep(0.05);
            CONTINUE;
        END IF;
        EXIT WHEN pass = 2;
        COMMIT;
        pass := 2;
    END LOOP;
END $$;
SET statement_timeout = :'ruv_guard_statement_timeout_before';
