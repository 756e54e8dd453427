-- Code lists of the contract data that the extendable selection fields keep.

-- Empty, yes and no as a selection list.
CREATE TABLE N_BOOLEAN_LEER (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(50),
    SORT_ORDER INTEGER
);

-- Sub-markets of the purchase-price collection; the keys run from 0 without gaps.
CREATE TABLE N_VERTRAG_TEILMARKT (
    ID SMALLINT NOT NULL PRIMARY KEY,
    BEZ VARCHAR(50),
    SORT_ORDER INTEGER
);

-- Object kinds of each sub-market.
CREATE TABLE N_VERTRAG_OBJEKTART (
    ID SMALLINT NOT NULL PRIMARY KEY,
    BEZ VARCHAR(50),
    ID_N_VERTRAG_TEILMARKT SMALLINT,
    SORT_ORDER INTEGER
);

-- Committee codes of the offices that share one database (BEZ_QUENDRAWEB: the office in the web edition).
CREATE TABLE N_GUTACHTERAUSSCHUSSKENNUNG (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(50),
    SORT_ORDER INTEGER,
    BEZ_QUENDRAWEB VARCHAR(50)
);

-- Message kinds of the plausibility rules with their priority.
CREATE TABLE N_PLAUSI_MELDUNGSART (
    ID INTEGER NOT NULL PRIMARY KEY,
    BEZ VARCHAR(50),
    PRIORITAET INTEGER,
    ZEILE INTEGER,
    SICHTBAR SMALLINT,
    STANDARD SMALLINT,
    SORT_ORDER INTEGER
);
