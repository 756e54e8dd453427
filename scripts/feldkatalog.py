#!/usr/bin/env python3
"""Writes the delivered field catalogue of the field selection (the masks of
the entry window as a tree, the object types of each mask and field, the
selectable fields and the tables with their joins) as start lists into
schema/data/listen/haupt/. Run from the project root after changing the
tables below; the CSV files are what ships. A folder given as the only
argument receives the files instead (the test that compares them with the
committed ones writes into a folder of its own).

A field is named by its table key, its column and the caption its entry page
shows; a choice-list field names its list table (ID/BEZ). The field kind and
display mask follow from the column's type in schema/main/*.sql.
"""
import glob
import os
import re
import sys

ZIEL = 'schema/data/listen/haupt'

# --- object types (VERTRAGSDATEN.ART) with their sub-market -------------------------
TEILMARKT = {2: 1, 3: 1, 4: 1, 19: 1, 6: 2, 8: 3, 9: 3, 10: 3, 11: 3, 15: 3, 16: 3, 17: 3, 18: 3, 13: 4, 14: 4}
ALLE = sorted(TEILMARKT)
UNBEBAUT = [2, 3, 4, 19]
BAULAND = [2, 3]
LUF = [4, 19]
BEBAUT = [6, 9, 11, 13, 14, 17, 18]
ERBBAU = [8, 9, 10, 11, 15, 16, 17, 18]
WE_TE = [13, 14, 15, 16, 17, 18]

# --- tables: key, id, parent, table, prefix, join, order, where, own id, several rows
TABELLEN = [
    ('VD', 1, None, 'VERTRAGSDATEN', 'VD_', 'vertragsdaten', 'vertragsdaten.reg_jahr, vertragsdaten.reg_nr', '', 1, 0),
    ('UB', 2, 1, 'UNBEBAURLAND', 'UB_',
     'left outer join unbebaurland on unbebaurland.id_vertragsdaten=vertragsdaten.id', '',
     'unbebaurland.id_vertragsdaten=vertragsdaten.id', 0, 0),
    ('GB', 3, 1, 'GRUNDBUCH', 'GB_', 'left outer join grundbuch on grundbuch.id_vertragsdaten=vertragsdaten.id',
     'grundbuch.id', 'grundbuch.id_vertragsdaten=vertragsdaten.id', 1, 1),
    ('FS', 4, 3, 'FLURSTUECKE', 'FS_', 'left outer join flurstuecke on flurstuecke.id_grundbuch=grundbuch.id',
     'flurstuecke.id', 'flurstuecke.id_grundbuch=grundbuch.id', 1, 1),
    ('GE', 5, 1, 'GEBAEUDE', 'GE_', 'left outer join gebaeude on gebaeude.id_vertragsdaten=vertragsdaten.id',
     'gebaeude.id', 'gebaeude.id_vertragsdaten=vertragsdaten.id', 1, 1),
    ('NHK', 6, 5, 'NHK_2010', 'NHK_', 'left outer join nhk_2010 on nhk_2010.id_gebaeude=gebaeude.id', 'nhk_2010.id',
     'nhk_2010.id_gebaeude=gebaeude.id', 1, 1),
    ('ME', 7, 5, 'MIETEINHEITEN', 'ME_', 'left outer join mieteinheiten on mieteinheiten.id_gebaeude=gebaeude.id',
     'mieteinheiten.id', 'mieteinheiten.id_gebaeude=gebaeude.id', 1, 1),
    ('SW', 8, 1, 'SACHWERT', 'SW_', 'left outer join sachwert on sachwert.id_vertragsdaten=vertragsdaten.id', '',
     'sachwert.id_vertragsdaten=vertragsdaten.id', 0, 0),
    ('EB', 9, 1, 'ERBBAU', 'EB_', 'left outer join erbbau on erbbau.id_vertragsdaten=vertragsdaten.id', 'erbbau.id',
     'erbbau.id_vertragsdaten=vertragsdaten.id', 1, 1),
    ('TE', 11, 1, 'TEILEIGENTUM', 'TE_',
     'left outer join teileigentum on teileigentum.id_vertragsdaten=vertragsdaten.id', '',
     'teileigentum.id_vertragsdaten=vertragsdaten.id', 0, 0),
    ('BH', 12, 1, 'BESONDERHEITEN', 'BH_',
     'left outer join besonderheiten on besonderheiten.id_vertragsdaten=vertragsdaten.id', 'besonderheiten.id',
     'besonderheiten.id_vertragsdaten=vertragsdaten.id', 1, 1),
    ('VW', 10, 1, 'VERGLEICHSWERT', 'VW_',
     'left outer join vergleichswert on vergleichswert.id_vertragsdaten=vertragsdaten.id', 'vergleichswert.id',
     'vergleichswert.id_vertragsdaten=vertragsdaten.id', 1, 1),
]

# --- masks: id, parent, caption, object types, table key, fields (column, caption[, list table])
# The first 14 field IDs are the fields delivered before (profiles refer to them).
ALTE_FELDER = {'REG_NR_STR': 1, 'REG_JAHR': 2, 'VERTRAGSDATUM': 3, 'VIEW_TEILMARKT': 4, 'VIEW_OBJEKTART': 5,
               'VERTRAGSTYP': 6, 'KAUFPREIS': 7, 'KAUFPREIS_QM': 8, 'GR_GESAMTFLAECHE': 9, 'GR_POSTLEITZAHL': 10,
               'GR_ORTSNAME': 11, 'GR_STRASSE': 12, 'GR_HAUSNUMMER': 13, 'GUTACHTERAUSSCHUSSKENNUNG': 14}

BRW = [('BRW_ZONE', 'BRW-Nr.'), ('BRW_STICHTAG', 'BRW-Stichtag'), ('BRW_WERT', 'BRW-Wert (€/m²)'),
       ('BRW_FLAECHE', 'BRW-Fläche (m²)'), ('BRW_TIEFE', 'BRW-Tiefe (m)'), ('BRW_BREITE', 'BRW-Breite (m)'),
       ('BRW_ENTWICKLUNGSSTUFE', 'BRW-Entwicklungsstufe', 'N_ENTWICKLUNGSSTUFE'),
       ('BRW_ART', 'BRW-Art der (baul.) Nutzung', 'N_ART_BAUL_NUTZ'),
       ('BRW_MASS_TEXT', 'BRW-Maß der baul. Nutzung', 'N_MASS_BAUL_NUTZUNG'), ('BRW_MASS_FAKT', 'BRW-Maß (Wert)'),
       ('BRW_BASITUATION', 'BRW-br-Zustand', 'N_ERSCHL_BEITRAG'), ('BRW_BW_GS', 'BRW-Bauweise/Gebäudestellung', 'N_BW_GS'),
       ('BRW_LAGE_VG_BRW', 'Lage EF-G'), ('BER_KP_BRW', 'ber. KP/BRW')]

MASKEN = [
    (1, None, 'Vertrag', ALLE, None, []),
    (2, 1, 'Vertragsdaten', ALLE, 'VD', [
        ('REG_NR_STR', 'Reg.-Nr.'), ('REG_JAHR', 'Reg.-Jahr'),
        ('GUTACHTERAUSSCHUSSKENNUNG', 'Gutachterausschusskennung', 'N_GUTACHTERAUSSCHUSSKENNUNG'),
        ('VIEW_TEILMARKT', 'Teilmarkt', 'N_VERTRAG_TEILMARKT'), ('VIEW_OBJEKTART', 'Objektart', 'N_VERTRAG_OBJEKTART'),
        ('VERTRAGSTYP', 'Vertragstyp', 'N_VERTRAGSTYP'), ('VERTRAGSDATUM', 'Vertragsdatum'),
        ('EINGANGSDATUM', 'Eingangsdatum'), ('NOTAR_AMTSGERICHT', 'Notar/Amtsgericht'), ('URKUNDENNR', 'Urkundennr. / Az.'),
        ('VERKAEUFER_TYP', 'Verkäufer', 'N_KAEUFER_TYP'), ('KAEUFER_TYP', 'Käufer', 'N_KAEUFER_TYP'),
        ('KAUFPREIS', 'Kaufpreis'), ('KAUFPREIS_QM', 'Kaufpreis je m²'), ('GEEIGNET', 'Zur Auswertung / Bewertung geeignet', 'N_GEEIGNET'),
        ('ARRONDIERUNG_ART', 'Arrondierung', 'N_ARRONDIERUNG'), ('AUFTEILUNGSPLAN_NR', 'Aufteilungsplan-Nr.'),
        ('ANZ_EINHEITEN_WOHNEN_ANLAGE', 'Anzahl Wohneinheiten der Anlage'),
        ('ANZ_EINHEITEN_GEWERBE_ANLAGE', 'Anzahl Gewerbeeinheiten der Anlage')]),
    (3, 1, 'Grundstück', ALLE, 'VD', [
        ('GR_POSTLEITZAHL', 'Postleitzahl'), ('GR_ORTSNAME', 'Ort'), ('GR_STRASSE', 'Straße'),
        ('GR_HAUSNUMMER', 'Hausnummer'), ('GR_GESAMTFLAECHE', 'Grundstücksfläche'),
        ('GR_GESAMTTEILFLAECHE', 'Teilfläche gesamt')]),
    (4, 1, 'Bearbeitung', ALLE, 'VD', [
        ('USER_ERSTELLT', 'erfasst durch'), ('DATUM_ERSTELLT', 'erfasst am'), ('USER_GEAENDERT', 'geändert durch'),
        ('DATUM_GEAENDERT', 'geändert am'), ('VOLLSTAENDIG_AM', 'vollständig am'),
        ('AUSGEWERTET_AM', 'ausgewertet am'), ('FRAGEBOGEN_DATUM', 'Fragebogen versandt am'),
        ('FRAGEBOGEN_ER_DATUM', 'Fragebogen erhalten am')]),
    (10, None, 'Grundbuch und Flurstücke', ALLE, None, []),
    (11, 10, 'Grundbuch', ALLE, 'GB', [
        ('GRUNDBUCHBEZIRK', 'Grundbuchbezirk'), ('GRUNDBUCHBAND', 'Band'), ('GRUNDBUCHBLATT', 'Blatt'),
        ('GRUNDBUCH_LFD_NR', 'laufende Nummer'), ('RECHTE_BELASTUNGEN', 'Rechte und Belastungen')]),
    (12, 10, 'Flurstücke', ALLE, 'FS', [
        ('GEMARKUNG', 'Gemarkung'), ('GEMARKUNGSSCHLUESSEL', 'Gemarkungsschlüssel'), ('FLUR', 'Flur'),
        ('FLURSTUCK_1', 'Flurstück (Zähler)'), ('FLURSTUCK_2', 'Flurstück (Nenner)'), ('FLAECHE', 'Fläche (m²)'),
        ('TEILFLAECHE', 'Teilfläche (m²)'), ('GK_R', 'Rechtswert'), ('GK_H', 'Hochwert'),
        ('LAGE', 'Lagebezeichnung'), ('KATASTERKARTE', 'Bezeichnung der Katasterkarte'),
        ('NUTZUNG', 'Nutzung'), ('BODENSCHAETZUNG', 'Bodenschätzung'), ('HINWEISE', 'Hinweise')]),
    (20, None, 'Unbebaute Grundstücke', UNBEBAUT, None, []),
    (21, 20, 'unbebautes baureifes Land', [2], 'UB', BRW + [
        ('BRW_ART_ERG', 'Ergänzung zur Art der Nutzung', 'N_ART_BAUL_NUTZ'),
        ('LAGE_RELATIV_TXT', 'Lage relativ in der BRW-Zone'), ('LAGE_RELATIV_FAKT', 'Lage relativ (Faktor)'),
        ('LAGE_HIMMEL_TXT', 'Lage zur Himmelsrichtung'), ('LAGE_ERSCHLIESS_TXT', 'Lage im Erschließungssystem'),
        ('LAGE_SONSTIGE_TXT', 'Lage sonstige'),
        ('BAUW_PLANUNGSRECHT', 'Planungsrecht', 'N_BAUW_PLANUNGSRECHT'),
        ('BAUW_ART_NUTZUNG', 'Art der baul. Nutzung', 'N_ART_BAUL_NUTZ'), ('BAUW_TYP', 'Typ', 'N_TYP_BAUL_NUTZ'),
        ('BAUWEISE', 'Bauweise', 'N_BAUWEISE'), ('GENEHMIGUNG35', 'Genehmigung nach §35', 'N_GENEHMIGUNG_35'),
        ('BAUW_VOLLGESCHOSSE', 'Vollgeschosse'), ('ANZAHL_BAUPLAETZE', 'Anzahl der Bauplätze'),
        ('ERSCHL_ZUSTAND', 'Erschließungszustand', 'N_ERSCHL_ZUSTAND'),
        ('ERSCHL_BEITRAG', 'Erschließungsbeitrag', 'N_ERSCHL_BEITRAG'),
        ('GRDST_BREITE', 'Grundstücksbreite (m)'), ('GRDST_TIEFE', 'Grundstückstiefe (m)'),
        ('GRDST_ZUSCHNITT_TXT', 'Zuschnitt'), ('GRDST_ZUSCHNITT_FAKT', 'Zuschnitt (Faktor)'),
        ('BODENPREIS_AENDERUNG', 'ang. KP/BRW')]),
    (22, 20, 'werdendes Bauland', [3], 'UB', BRW + [
        ('PLRECHT_VERBINDL_FNP', 'Flächennutzungsplan-Darstellung', 'N_ART_BAUL_NUTZ'),
        ('PLRECHT_BODENORD_PROZ', 'Wertabschöpfung in der Umlegung (%)'),
        ('WBAUL_ENTWICKLUNGSSTUFE', 'Entwicklungsstufe', 'N_WERDBAUL_ENTWSTUFE'),
        ('BAUW_ART_NUTZUNG', 'Art der baul. Nutzung', 'N_ART_BAUL_NUTZ'), ('BAUW_TYP', 'Typ', 'N_TYP_BAUL_NUTZ'),
        ('BAUWEISE', 'Bauweise', 'N_BAUWEISE'), ('GENEHMIGUNG35', 'Genehmigung nach §35', 'N_GENEHMIGUNG_35'),
        ('BAUW_VOLLGESCHOSSE', 'Vollgeschosse'), ('WBAUL_WARTEZEIT', 'Wartezeit insgesamt (Jahre)'),
        ('WBAUL_RISIKEN', 'Risiken insgesamt (%)')]),
    (23, 20, 'Flächen der Land- und Forstwirtschaft', LUF, 'UB', [
        ('BRW_ZONE', 'BRW-Nr.'), ('BRW_STICHTAG', 'BRW-Stichtag'), ('BRW_WERT', 'BRW-Wert (€/m²)'),
        ('BRW_FLAECHE', 'BRW-Fläche (m²)'), ('BRW_WERTZAHL', 'BRW-Wertzahl'),
        ('UEBERW_NUTZUNGSART', 'überw. Nutzungs(art)'), ('NUTZUNG_A', 'Erwerbszweck', 'N_NUTZUNG_A'),
        ('NUTZUNG_B', 'Nutzung', 'N_NUTZUNG_B'), ('LAGEQUALITAET', 'Lagequalität'),
        ('LAGE_HOEHE', 'Höhenlage in der Gemeinde (m über NN)'), ('LAGE_HIMMEL_TXT', 'Lage zur Himmelsrichtung'),
        ('LAGE_ENTFERNUNG', 'Entfernung'), ('LAGE_WEGEERSCHL', 'Wegeerschließung'), ('LAGE_WALDRAND', 'Waldrand'),
        ('VERFAHRENSGEBIET', 'Verfahrensgebiet'), ('BODENPREISINDEX_GEBIET', 'Bodenpreisindex-Gebiet'),
        ('GEBIETSGLIEDERUNG', 'Gebietsgliederung')]),
    (24, 20, 'Bodenwert', UNBEBAUT, 'UB', [
        ('FLAECHE_ABW_TEILB', 'Fläche abweichender Teilbereiche (m²)'),
        ('GRUNDSTUECKSFLAECHE_BEREINIGT', 'bereinigte Grundstücksfläche (m²)'),
        ('KAUFPREIS_BEREINIGT', 'bereinigter Kaufpreis'), ('KAUFPREIS_BEREINIGT_QM', 'bereinigter Kaufpreis je m²'),
        ('SUMME_BESONDERHEITEN', 'Summe der Besonderheiten'), ('KAUFPREIS_ANGEPASST', 'angepasster Kaufpreis'),
        ('BODENWERT', 'Bodenwert')]),
    (30, None, 'Bebaute Grundstücke', BEBAUT, None, []),
    (31, 30, 'Gebäude', BEBAUT, 'GE', [
        ('BEZEICHNUNG', 'Bezeichnung'), ('HAUPTGEBAEUDE', 'Hauptgebäude', 'N_BOOLEAN'),
        ('OBJEKTZUSTAND', 'Objektzustand', 'N_OBJEKTZUSTAND'), ('DENKMALSCHUTZ', 'Denkmalschutz', 'N_BOOLEAN'),
        ('BAUJAHR', 'Baujahr'), ('MODERNISIERUNGSJAHR', 'Modernisierungsjahr'), ('GEB_ALTER', 'Alter (fiktiv)'),
        ('ALTER_GEB', 'Alter'), ('GND', 'Gesamtnutzungsdauer'), ('RND', 'angesetzte Restnutzungsdauer'),
        ('ANZ_EINHEITEN', 'Anzahl Einheiten'), ('ANZ_EINHEITEN_WOHNEN', 'Anzahl Wohneinheiten'),
        ('ANZ_EINHEITEN_GEWERBE', 'Anzahl Gewerbeeinheiten'), ('ANZ_GARAGEN', 'Anzahl Garagen'),
        ('ANZ_GESCHOSSE', 'Anzahl Geschosse'), ('BRI', 'Bruttorauminhalt (m³)'), ('BGF', 'Bruttogrundfläche (m²)'),
        ('WF_NF', 'Wohn-/Nutzfläche (m²)'), ('ENERGIEBEDARF_KW', 'Energiebedarf'),
        ('ENERGIEBEDARF_NACH', 'Energiebedarf nach', 'N_ENERGIEBEDARF_NACH'),
        ('VERMIETUNGSSITUATION', 'Vermietungssituation', 'N_VERMIETUNGSSITUATION'),
        ('DACHFORM_AUSBAU', 'Dachform/Ausbau', 'N_DACHFORM_AUSBAU'),
        ('HERSTELLUNGSWERT', 'Herstellungswert'), ('BNK_WERT', 'Baunebenkosten insg.'),
        ('AWM_PROZ', 'Wertminderung (%)'), ('GEBAEUDEWERT', 'Gebäudesachwert [€]')]),
    (32, 30, 'NHK 2010', BEBAUT, 'NHK', [
        ('NUTZUNGSGRUPPE', 'Nutzungsgruppe'), ('GEBAEUDEART', 'Gebäudeart'), ('GEBAEUDETYP', 'Gebäudetyp'),
        ('STANDARD', 'Standardstufe', 'N_NHK2010_STANDARD'), ('STANDARD_WERT', 'Standardkennzahl')]),
    (33, 30, 'Mieteinheiten', BEBAUT, 'ME', [
        ('LFD_NR', 'lfd. Nr.'), ('LAGE', 'Lage'), ('ETAGE', 'Geschoss'), ('NUTZUNG', 'Nutzung'),
        ('FLAECHE', 'Fläche'), ('MIETE_ORT_QM', 'marktüb. NKM/m²'), ('MIETE_TAT_QM', 'tats. NKM/m²'),
        ('MIETE_ORT_GES', 'marktüb. NKM gesamt'), ('MIETE_TAT_GES', 'tats. NKM gesamt'),
        ('AUSSTATTUNG', 'Ausstattung'), ('MIETAENDERUNG', 'Mietänderung'), ('MIETLAUFZEIT', 'Mietlaufzeit'),
        ('BWK_PROZ', 'BWK (%)'), ('BWK_WERT', 'BWK insgesamt')]),
    (34, 30, 'Sach- und Ertragswert', BEBAUT, 'SW', [
        ('GEBAEUDEWERT', 'Sachwert der Gebäude'), ('AAN_WERT', 'Sachwert der Außenanlagen'),
        ('ZEITWERT', 'Sachwert der Gebäude und Außenanlagen'), ('ZWSUMME1', 'vorläufiger Sachwert'),
        ('MARKTANPASSUNGSFAKTOR', 'Sachwertfaktor'), ('PAUSCH_NGEB', 'pauschaler Wert von Nebengebäuden'),
        ('MIETE_ORT_JAHR', 'Rohertrag'), ('MIETE_TAT_JAHR', 'tatsächlicher Jahresrohertrag'),
        ('FLAECHE_MIETEINHEITEN', 'Wohn-/Nutzfläche'), ('FLAECHE_MEH_P', 'Wohnfläche'),
        ('FLAECHE_MEH_G', 'Nutzfläche'), ('BWK_WERT', 'BWK insgesamt'), ('REINERTRAG', 'Reinertrag'),
        ('LIEGENSCHAFTSZINS', 'Liegenschaftszinssatz'), ('BER_KP_ROHERTRAG', 'KP/Rohertrag'),
        ('BER_KP_WFNF', 'KP je m² Wohn-/Nutzfläche')]),
    (40, None, 'Erbbaurecht', ERBBAU, 'EB', [
        ('KAEUFER', 'Käufer', 'N_ERBBAURECHT_KAEUFER'),
        ('ANKAUFSBESONDERHEITEN', 'Ankaufsbesonderheiten', 'N_ANKAUFSBESONDERHEITEN'),
        ('ERBBAUBERECHTIGTER', 'Erbbauberechtigter'), ('ERBBAURECHTSGEBER', 'Erbbaurechtsgeber'),
        ('JAHR_VON', 'Jahr (Begründung)'), ('JAHR_BIS', 'Jahr (Beendigung)'), ('RESTLAUFZEIT', 'Restlaufzeit (Jahre)'),
        ('HEIMFALLVEREINBARUNG', 'Heimfallvereinbarung', 'N_HEIMFALLVEREINBARUNG'),
        ('ERBBAUZINS_URSPRUNG', 'ursprünglicher Erbbauzins (€/Jahr)'),
        ('ERBBAUZINS_GEZAHLT', 'am Kaufdatum gezahlter Erbbauzins (€/Jahr)'),
        ('ERBBAUZINS_GEZAHLT_QM', 'gezahlter Erbbauzins (€/m² pro Jahr)'), ('ERBBAUZINS_PROZ', 'Erbbauzins (%)'),
        ('ZAHLWEISE', 'Zahlungsweise', 'N_ZAHLWEISE'), ('NUTZUNGSZWECK', 'Nutzungszweck'),
        ('ANPASSUNGSMASSTAB', 'Anpassungsmaßstab'), ('ANPMASS_PROZENT', 'bei Mindestanstieg von (%)'),
        ('ANPMASS_JAHRE', 'Anpassungsintervall (Jahre)'), ('GEBAEUDEENTSCHAEDIGUNG', 'Gebäudeentschädigung bei Ablauf (%)'),
        ('BODENWERT', 'Bodenwert am Kaufdatum'), ('ERBBAUZINS', 'üblicher Erbbauzinssatz (%)')]),
    (50, None, 'Wohnungs- und Teileigentum', WE_TE, 'TE', [
        ('ME_ANTEIL', 'Miteigentumsanteil'), ('ME_VON', 'Miteigentumsanteil von'),
        ('RAUMANZAHL', 'Raumanzahl'), ('STANDARD', 'Ausstattungsstandard'),
        ('AUSSTATTUNGSFAKTOR', 'Ausstattungsfaktor'), ('MODERNISIERUNGSJAHR', 'Modernisierungsjahr'),
        ('MODERNISIERUNGSGRAD', 'Modernisierungsgrad'), ('WOHNLAGE', 'Wohnlage'),
        ('LAGEFAKTOR', 'Wohnlagefaktor'), ('BODENWERTANTEIL', 'Bodenwertanteil'),
        ('VERMIETUNGSSITUATION', 'Vermietungssituation', 'N_VERMIETUNGSSITUATION'),
        ('ANZAHL_WTE', 'Anz. SE im Gebäude'), ('ANZAHL_ANLAGE', 'Anz. SE in Anlage'),
        ('ANZAHL_GESCHOSSE', 'Anz. Geschosse'), ('REL_KAUFPREIS', 'rel. Kaufpreis'),
        ('TEILMARKT', 'Teilmarkt', 'N_TEILMARKT')]),
    (55, None, 'Vergleichswert', sorted(set(BEBAUT + WE_TE)), 'VW', [
        ('ZONE', 'IRW-Zone'), ('STICHTAG', 'IRW-Stichtag'), ('WERT', 'IRW'),
        ('VERGLEICHSGROESSE_BEZ', 'Vergleichsgröße'), ('VERGLEICHSGROESSE_WERT', 'Wert (Bewertungsobjekt)'),
        ('GES_FAKTOR', 'Gesamtanpassungsfaktor'), ('ANGEP_KP', 'angepasster Kaufpreis'),
        ('ANGEPKP_IRW', 'Kaufpreis-Änderung')]),
    (60, None, 'Besonderheiten', ALLE, 'BH', [
        ('NUMMER', 'Besonderheit (Nr.)'), ('BEZ', 'Besonderheit'), ('WERT', 'Besonderheit (Wert)')]),
]


# --- extendable selection fields (ART 6): the entry controls on a list the office extends, for
# the administration tool's field rights and its list export and import. Each row carries the
# field-rights ID the entry window gives its control (QZIDErweiterteRechte), so that a right
# granted on the row reaches that control; the column itself stays selectable under its own row
# above, so these rows are inactive for the field selections (AKTIV 0) and shown only there.
# The lists lie in the main database.
# id, mask, column, caption, list table
ERWEITERBAR = [
    (39, 2, 'NOTAR_AMTSGERICHT', 'Notar/Amtsgericht', 'N_NOTAR'),
    (362, 4, 'FRAGEBOGEN_AN', 'Fragebogen an', 'N_FRAGEBOGEN_AN'),
    (483, 4, 'TEXT_SONST1', 'sonstige Bearbeitung 1', 'N_AUSWERTUNG_SONST'),
    (484, 4, 'TEXT_SONST2', 'sonstige Bearbeitung 2', 'N_AUSWERTUNG_SONST'),
    (485, 4, 'TEXT_SONST3', 'sonstige Bearbeitung 3', 'N_AUSWERTUNG_SONST'),
    (497, 11, 'RECHTE_BELASTUNGEN', 'Rechte und Belastungen', 'N_RECHTE_BELASTUNGEN'),
    (465, 12, 'NUTZUNG', 'Nutzung', 'N_FLURST_NUTZUNG'),
    (466, 12, 'HINWEISE', 'Hinweise', 'N_FLURST_HINWEIS'),
    (467, 12, 'LAGE', 'Lagebezeichnung', 'N_FLURST_LAGEBEZ'),
    (469, 21, 'GRDST_ZUSCHNITT_TXT', 'Zuschnitt', 'N_GRDST_ZUSCHNITT'),
    (470, 22, 'WZEIT_WARTEZ_TXT', 'Wartezeit (freie Beschreibung)', 'N_WZEIT_WARTEZ_TXT'),
    (471, 22, 'RISIKEN_FREI_TXT', 'Risiken (freie Beschreibung)', 'N_RISIKEN_FREI_TXT'),
    (395, 23, 'BODENPREISINDEX_GEBIET', 'Bodenpreisindex-Gebiet', 'N_BODENPREISINDEX_GEBIET'),
    (472, 23, 'BES_FL_LF_WEGEN_TEXT', 'besondere Flächen der Land- und Forstwirtschaft wegen', 'N_BES_FL_LF_WEGEN'),
    (473, 23, 'UEBERW_NUTZUNGSART', 'überw. Nutzungs(art)', 'N_UEBERW_NUTZUNGSART'),
    (474, 23, 'LAGE_HIMMEL_TXT', 'Lage zur Himmelsrichtung', 'N_LAGE_HIMMELSRICHTUNG'),
    (475, 23, 'LAGE_WEGEERSCHL', 'Wegeerschließung', 'N_LAGE_WEGEERSCHL'),
    (476, 23, 'LAGE_WALDRAND', 'Waldrand', 'N_LAGE_WALDRAND'),
    (477, 23, 'LAGE_FNP_DARSTELLUNG', 'FNP-Darstellung', 'N_LAGE_FNP_DARSTELLUNG'),
    (478, 23, 'GRDST_ZUSCHNITT_TXT', 'Zuschnitt', 'N_GRDST_ZUSCHNITT_FL'),
    (479, 23, 'GRDST_HAENGIGKEIT', 'Hängigkeit', 'N_GRDST_HAENGIGKEIT'),
    (480, 23, 'GRDST_GUETEKLASSE', 'Güteklasse', 'N_BRW_GUETEKLASSE'),
    (404, 50, 'STANDARD', 'Ausstattungsstandard', 'N_AUSSTATTUNGSSTANDARD'),
    (410, 50, 'WOHNLAGE', 'Wohnlage', 'N_WOHNLAGE'),
    (487, 40, 'NUTZUNGSZWECK', 'Nutzungszweck', 'N_NUTZUNGSZWECK'),
    (488, 40, 'ANPASSUNGSMASSTAB', 'Anpassungsmaßstab', 'N_ANPASSUNGSMASSTAB'),
    (489, 40, 'ERBBAUBERECHTIGTER', 'Erbbauberechtigter', 'N_ERBBAUBERECHTIGTER'),
    (490, 40, 'ERBBAURECHTSGEBER', 'Erbbaurechtsgeber', 'N_ERBBAUBERECHTIGTER'),
]
ERWEITERBAR_DATENBANK = 'Quendra Datenbank'

# The place name and street of the contract's land: the entry window reads the rights of its
# place edit and street list under these two IDs; the rights tree lists them beside the fields
# of kind 6 (the columns stay selectable as fields 11 and 12).
ORT_STRASSE = [(33, 3, 'GR_ORTSNAME', 'Ort'), (34, 3, 'GR_STRASSE', 'Straße')]


def spalten_lesen():
    tabellen = {}
    for datei in glob.glob('schema/main/*.sql') + glob.glob('schema/main/*.sql.in'):
        text = open(datei, encoding='utf-8').read()
        for m in re.finditer(r'CREATE TABLE (\w+)\s*\((.*?)\);', text, re.S):
            koerper = re.sub(r'\([^()]*\)', '', m.group(2))  # VARCHAR(50), NUMERIC(15,2)
            spalten = {}
            for teil in koerper.split(','):
                mm = re.match(r'\s*(\w+)\s+(\w+)', teil)
                if mm and mm.group(1) not in ('CONSTRAINT', 'PRIMARY', 'FOREIGN', 'UNIQUE'):
                    spalten[mm.group(1)] = mm.group(2)
            tabellen[m.group(1)] = spalten
    return tabellen


def art_und_maske(typ):
    if typ in ('INTEGER', 'SMALLINT', 'BIGINT'):
        return 0, ''
    if typ in ('DOUBLE', 'NUMERIC', 'DECIMAL', 'FLOAT'):
        # as the windows show amounts: 132.000,00; up to four decimals where
        # a factor has them (0,8523)
        return 1, '#,##0.00##'
    if typ in ('DATE', 'TIMESTAMP'):
        return 2, 'dd.mm.yyyy'
    if typ in ('VARCHAR', 'CHAR'):
        return 4, ''
    raise ValueError(typ)


def main():
    ziel = sys.argv[1] if len(sys.argv) > 1 else ZIEL
    schema = spalten_lesen()
    tab = {t[0]: t for t in TABELLEN}
    fehler = []
    masken, masken_art, felder, felder_art = [], [], [], []
    naechste = 100
    for sortierung, (mid, eltern, bez, arten, tkey, liste) in enumerate(MASKEN, 1):
        # AKTIV, DBWART (shown in the administration's rights and export trees)
        masken.append([mid, bez, sortierung, eltern if eltern else '', 1, 1])
        for a in arten:
            masken_art.append([mid, TEILMARKT[a], a])
        for nr, eintrag in enumerate(liste, 1):
            spalte, titel = eintrag[0], eintrag[1]
            ref = eintrag[2] if len(eintrag) > 2 else ''
            t = tab[tkey]
            typ = schema.get(t[3], {}).get(spalte)
            if typ is None:
                fehler.append(f'{t[3]}.{spalte} fehlt')
                continue
            art, maske = art_und_maske(typ)
            if ref:
                r = schema.get(ref, {})
                if 'ID' not in r or 'BEZ' not in r or art != 0:
                    fehler.append(f'{t[3]}.{spalte}: Liste {ref} passt nicht')
                    continue
                art = 5
            if tkey == 'VD' and spalte in ALTE_FELDER:
                fid = ALTE_FELDER[spalte]
            else:
                fid = naechste
                naechste += 1
            felder.append([fid, titel, nr, art, spalte, mid, t[1], maske, ref, 'ID' if ref else '',
                           'BEZ' if ref else '', 1, 1, '', '', ''])
            for a in arten:
                felder_art.append([fid, TEILMARKT[a], a])
    if sorted(f[0] for f in felder if f[0] < 100) != list(range(1, 15)):
        sys.exit('die bisherigen Felder 1-14 fehlen')
    # the rows of the field rights; their IDs are fixed by the entry window
    nach_id = {m[0]: m for m in MASKEN}
    vergeben = {f[0] for f in felder}
    folge = {}  # after the mask's own fields
    for fid, mid, spalte, titel, liste in [e + (None,) for e in ORT_STRASSE] + ERWEITERBAR:
        m = nach_id[mid]
        t = tab[m[4]]
        typ = schema.get(t[3], {}).get(spalte)
        if typ is None:
            fehler.append(f'{t[3]}.{spalte} fehlt')
            continue
        if liste and 'BEZ' not in schema.get(liste, {}):
            fehler.append(f'{t[3]}.{spalte}: Liste {liste} fehlt')
            continue
        if fid in vergeben:
            fehler.append(f'Feld {fid} ({t[3]}.{spalte}) ist schon vergeben')
            continue
        vergeben.add(fid)
        art, format_ = (6, '') if liste else art_und_maske(typ)
        folge[mid] = folge.get(mid, len(m[5])) + 1
        nr = folge[mid]
        felder.append([fid, titel, nr, art, spalte, mid, t[1], format_, '', '', '', 0, 1,
                       t[3], liste or '', ERWEITERBAR_DATENBANK if liste else ''])
        for a in m[3]:
            felder_art.append([fid, TEILMARKT[a], a])
    if fehler:
        sys.exit('\n'.join(fehler))

    def schreiben(name, kopf, zeilen):
        def feld(v):
            if isinstance(v, str) and v:
                return '"' + v.replace('"', '""') + '"'
            return str(v)

        with open(os.path.join(ziel, name + '.csv'), 'w', encoding='utf-8', newline='') as f:
            f.write(';'.join(kopf) + '\n')
            for z in zeilen:
                f.write(';'.join(feld(v) for v in z) + '\n')

    schreiben('N_FELDAUSWAHL_TABELLEN',
              ['ID', 'ID_N_FELDAUSWAHL_TABELLEN', 'TABELLE', 'TABELLE_AS', 'TABLE_PREFIX', 'JOIN_ANWEISUNG',
               'ORDER_ANWEISUNG', 'WHERE_ANWEISUNG', 'EIGENE_ID', 'PFLICHTTABELLE', 'RELATION'],
              [[t[1], t[2] or '', t[3], t[3], t[4], t[5], t[6], t[7], t[8], 1 if t[1] == 1 else 0, t[9]]
               for t in TABELLEN])
    schreiben('N_FELDAUSWAHL_MASKE', ['ID', 'BEZEICHNUNG', 'SORT_ORDER', 'ID_N_FELDAUSWAHL_MASKE', 'AKTIV', 'DBWART'],
              masken)
    schreiben('N_FELDAUSWAHL_MASKE_ART', ['ID_N_FELDAUSWAHL_MASKE', 'TEILMARKT', 'OBJEKTART'], masken_art)
    schreiben('N_FELDAUSWAHL_FELD',
              ['ID', 'BEZEICHNUNG', 'SORT_ORDER', 'ART', 'FELDNAME', 'ID_N_FELDAUSWAHL_MASKE',
               'ID_N_FELDAUSWAHL_TABELLEN', 'MASKE', 'REF_TABELLE', 'REF_FELD', 'REF_ERGEBNIS', 'AKTIV', 'DBWART',
               'TABELLE', 'N_TABELLE', 'N_TABELLE_DATENBANK'],
              sorted(felder))
    schreiben('N_FELDAUSWAHL_FELD_ART', ['ID_N_FELDAUSWAHL_FELD', 'TEILMARKT', 'OBJEKTART'], sorted(felder_art))
    print(f'{len(masken)} Masken, {len(felder)} Felder, {len(TABELLEN)} Tabellen')


if __name__ == '__main__':
    main()
