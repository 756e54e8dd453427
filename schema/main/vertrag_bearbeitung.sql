-- Extendable lists of the page "Bearbeitung" of the entry window: the
-- addressees of the questionnaire and the free reasons of the evaluation.
CREATE TABLE N_FRAGEBOGEN_AN (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(100),
    SORT_ORDER INTEGER
);

CREATE TABLE N_AUSWERTUNG_SONST (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(100),
    SORT_ORDER INTEGER
);
