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
