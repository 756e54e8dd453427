-- The rows of the starter lists a schema update has delivered (table and
-- key): a delivered row is written once, while neither it nor an office's
-- row holds its key; what the office changes or deletes afterwards stays so.
-- The building price index tables record their delivered rows by date
-- (yyyymmdd), which stays while their running keys move with new quarters.
CREATE TABLE GELIEFERTE_ZEILEN (
    TABELLE VARCHAR(31) NOT NULL,
    SCHLUESSEL INTEGER NOT NULL,
    CONSTRAINT PK_GELIEFERTE_ZEILEN PRIMARY KEY (TABELLE, SCHLUESSEL)
);

-- The delivered lists whose keys or names changed since an earlier version:
-- one row per list once the schema update has looked at it (changed, not
-- needed, or the office's own list left as it is), with what it changed.
CREATE TABLE LISTENUMSTELLUNG (
    TABELLE VARCHAR(31) NOT NULL PRIMARY KEY,
    DATUM TIMESTAMP,
    ERGEBNIS VARCHAR(30),
    PROTOKOLL BLOB SUB_TYPE TEXT
);
