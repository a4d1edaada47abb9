-- The supervisor may work as administrator or, to try the lecturers' screens, as lecturer.
INSERT INTO tbl_otoritasuser (f_password_id, f_otoritas_id)
SELECT p.f_password_id, g.grp
FROM tbl_password p CROSS JOIN (VALUES (1), (2)) AS g(grp)
WHERE p.f_username = 'supervisor';
