-- A small believable institution for trying the client.
INSERT INTO tbl_universitas (f_namauniversitas, f_alamatreport, f_username)
VALUES ('UNIVERSITAS NUSANTARA RAYA',
        E'Jl. Merdeka Raya No. 17, Kota Harapan 40115\r\nTelp. (022) 555-0170  Fax. (022) 555-0171',
        'demo');

INSERT INTO tbl_periodeaktif (f_jenisperkuliahan, f_thakad, f_semester, f_perkuliahan, f_username)
VALUES ('A', '2026/2027', 1, 1, 'demo');

INSERT INTO tbl_version (f_application, f_version, f_release)
VALUES ('staff', '4.4.2', '4.4.2.0');
