-- The deliveries of the official statistics exports.

-- One row per message file that an export wrote for the electronic
-- reception service: the file, its period, when it was last sent, the
-- receipt stamp and the reception protocol the service returned.
-- GESENDET and PROTOKOLL_LOKAL hold "P" once the file was sent and once
-- the protocol is stored.
CREATE TABLE CORE (
    ID INTEGER NOT NULL PRIMARY KEY,
    JAHR INTEGER,
    QUARTAL INTEGER,
    ORIGINALDATEI VARCHAR(200),
    ART INTEGER,
    MELDEZEITPUNKT DATE,
    EINGANGSSTEMPEL VARCHAR(100),
    GESENDET VARCHAR(1),
    PROTOKOLL BLOB SUB_TYPE TEXT,
    PROTOKOLL_LOKAL VARCHAR(1)
);

-- The contracts a message file of CORE holds; when the file is sent they
-- count as delivered (TLS_PROTOKOLL).
CREATE TABLE CORE_VERTRAEGE (
    ID_CORE INTEGER NOT NULL,
    ID_VERTRAGSDATEN INTEGER NOT NULL,
    CONSTRAINT PK_CORE_VERTRAEGE PRIMARY KEY (ID_CORE, ID_VERTRAGSDATEN)
);

-- The difference table: one row per contract a statistics export has
-- delivered, with the day of its last delivery.
CREATE TABLE TLS_PROTOKOLL (
    DATUM DATE,
    ID_VERTRAGSDATEN INTEGER NOT NULL,
    CONSTRAINT PK_TLS_PROTOKOLL PRIMARY KEY (ID_VERTRAGSDATEN)
);

-- The per-session work table of the agricultural record of the finance
-- administration's delivery: temporary, so that each attachment sees only
-- its own rows and a run ended by an error leaves nothing for the next
-- program (a temporary table takes no key to a persistent one; the list
-- joins VERTRAGSDATEN, and the trigger below clears a deleted contract).
CREATE GLOBAL TEMPORARY TABLE STAT_RLP_TEMP (
    ID_SESSION INTEGER NOT NULL,
    ID_VERTRAGSDATEN INTEGER NOT NULL,
    CONSTRAINT PK_STAT_RLP_TEMP PRIMARY KEY (ID_SESSION, ID_VERTRAGSDATEN)
) ON COMMIT PRESERVE ROWS;

ALTER TABLE CORE_VERTRAEGE ADD CONSTRAINT FK_CORE_VERTRAEGE_CORE FOREIGN KEY (ID_CORE) REFERENCES CORE (ID) ON DELETE CASCADE;
ALTER TABLE CORE_VERTRAEGE ADD CONSTRAINT FK_CORE_VERTRAEGE_VERTRAG FOREIGN KEY (ID_VERTRAGSDATEN) REFERENCES VERTRAGSDATEN (ID) ON DELETE CASCADE;
ALTER TABLE TLS_PROTOKOLL ADD CONSTRAINT FK_TLS_PROTOKOLL_VERTRAG FOREIGN KEY (ID_VERTRAGSDATEN) REFERENCES VERTRAGSDATEN (ID) ON DELETE CASCADE;

CREATE INDEX IX_CORE_MELDEZEITPUNKT ON CORE (MELDEZEITPUNKT);
CREATE INDEX IX_STAT_RLP_TEMP_VERTRAG ON STAT_RLP_TEMP (ID_VERTRAGSDATEN);

-- A deleted contract leaves no row in the deleting attachment's work table.
SET TERM ^ ;

CREATE OR ALTER TRIGGER TAD_VERTRAGSDATEN_STAT_RLP FOR VERTRAGSDATEN AFTER DELETE POSITION 1 AS
BEGIN
  DELETE FROM STAT_RLP_TEMP WHERE ID_VERTRAGSDATEN = OLD.ID;
END^

SET TERM ; ^

-- The equipment standards of the NHK 2000 building rows
-- (NHK_2000.AUSSTATTUNGSSTANDARD), which the IRIS.NRW delivery maps to its
-- equipment classes.
CREATE TABLE N_NHK2000_AUSSTATTUNGSSTD (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(100),
    SORT_ORDER INTEGER
);
