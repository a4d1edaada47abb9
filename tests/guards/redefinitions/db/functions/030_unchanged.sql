-- Named as a pass, but changes nothing.
SELECT 1 WHERE false;
