#!/usr/bin/env python3
"""Writes the equipment tables the form letters ship (documents/vorlagen/ASSTab*.rtf).

An equipment table goes with the questionnaire to the buyer of a built-up plot: per component
of the building the buyer ticks the standard it has. The files are RTF documents of their own
(the letter run inserts them whole). Which table serves which building type is declared in
documents/formbriefe.cpp; a test checks that every table named there is shipped.

    scripts/ausstattungstabellen.py            # writes the tables into documents/vorlagen/
"""

import os
import sys

VORLAGEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "documents", "vorlagen")

WOHNEN = [
    "Außenwände, Fassade",
    "Dachkonstruktion und Dacheindeckung",
    "Fenster und Außentüren",
    "Innenwände und Innentüren",
    "Deckenkonstruktion und Treppen",
    "Fußböden",
    "Sanitäreinrichtungen",
    "Heizung",
    "Elektroinstallation, sonstige technische Ausstattung",
]
GEWERBE = WOHNEN[:6] + [
    "Sanitäreinrichtungen, Sozialräume",
    "Heizung, Lüftung, Klima",
    "Elektroinstallation, Aufzüge, sonstige technische Ausstattung",
]
HALLE = [
    "Tragkonstruktion, Außenwände",
    "Dachkonstruktion und Dacheindeckung",
    "Fenster, Tore und Außentüren",
    "Fußböden",
    "Sanitäreinrichtungen, Umkleiden",
    "Heizung, Lüftung",
    "Elektroinstallation, sonstige technische Ausstattung",
]
STALL = [
    "Tragkonstruktion, Außenwände",
    "Dachkonstruktion und Dacheindeckung",
    "Fenster, Tore und Türen",
    "Fußböden, Entmistung",
    "Stall- und Betriebseinrichtung",
    "Lüftung",
    "Wasser- und Elektroinstallation",
]

NHK2000 = ["einfach", "mittel", "gehoben", "stark gehoben"]
NHK2010 = ["1", "2", "3", "4", "5"]

# file, the buildings it serves, components, standard levels
TABELLEN = [
    ("ASSTabI.rtf", "Ein- und Zweifamilienhäuser, Reihenhäuser, Wochenend- und Ferienhäuser", WOHNEN, NHK2000),
    ("ASSTabII.rtf", "Private Schwimmhallen, ein- bis zweigeschossige Anbauten", WOHNEN, NHK2000),
    ("ASSTabIII.rtf", "Parkhäuser, Hoch- und Tiefgaragen", HALLE, NHK2000),
    ("ASSTabIV1.rtf", "Mehrfamilienwohnhäuser, Wohnungs- und Teileigentum", WOHNEN, NHK2000),
    ("ASSTabIV2.rtf", "Altenwohn- und Altenpflegeheime, sonstige Wohnheime", GEWERBE, NHK2000),
    ("ASSTabV.rtf", "Gemischt genutzte Wohn- und Geschäftshäuser", GEWERBE, NHK2000),
    ("ASSTabVI1.rtf", "Werkstätten, Industriegebäude", HALLE, NHK2000),
    ("ASSTabVI2.rtf", "Lagergebäude, Produktionsgebäude", HALLE, NHK2000),
    ("ASSTabVI3.rtf", "Verwaltungsgebäude, Bürohäuser, Einkaufsmärkte", GEWERBE, NHK2000),
    ("ASSTabVI4.rtf", "Ausstellungsgebäude, Kauf- und Warenhäuser, Einkaufszentren", GEWERBE, NHK2000),
    ("ASSTabVI6.rtf", "Bankgebäude, Gerichtsgebäude", GEWERBE, NHK2000),
    ("ASSTabVII.rtf", "Hotels, Gasthöfe", GEWERBE, NHK2000),
    ("ASSTabVIII1.rtf", "Hallenbäder, Kur- und Heilbäder", HALLE, NHK2000),
    ("ASSTabVIII1_2.rtf", "Hallenbäder, Kur- und Heilbäder", HALLE, NHK2000),
    ("ASSTabVIII3.rtf", "Turn- und Sporthallen, Tennishallen", HALLE, NHK2000),
    ("ASSTabVIII4.rtf", "Turn- und Sporthallen, Tennishallen, Funktionsgebäude für Sportanlagen", HALLE, NHK2000),
    ("ASSTabVIII5.rtf", "Veranstaltungszentren, Saalbauten, Gemeindezentren, Vereinsheime", GEWERBE, NHK2000),
    ("ASSTabIX1.rtf", "Schulen, Kindergärten, Kindertagesstätten", GEWERBE, NHK2000),
    ("ASSTabIX2.rtf", "Krankenhäuser", GEWERBE, NHK2000),
    ("ASSTabIX8.rtf", "Kirchen, Kapellen", HALLE, NHK2000),
    ("ASSTabX1_2.rtf", "Pferdeställe", STALL, NHK2000),
    ("ASSTabX2.rtf", "Rinderställe, Kälberställe, Milchviehställe", STALL, NHK2000),
    ("ASSTabX2_1.rtf", "Reithallen", STALL, NHK2000),
    ("ASSTabX3.rtf", "Schweineställe", STALL, NHK2000),
    ("ASSTabX4.rtf", "Geflügelställe", STALL, NHK2000),
    ("ASSTabX5.rtf", "Landwirtschaftliche Mehrzweckhallen, Scheunen", STALL, NHK2000),
    ("ASSTab_NHK 2010 EFH.rtf", "Ein- und Zweifamilienhäuser, Doppel- und Reihenhäuser", WOHNEN, NHK2010),
    ("ASSTab_NHK 2010 MFH.rtf", "Mehrfamilienhäuser", WOHNEN, NHK2010),
]


def rtf(text):
    """Text as RTF: the special characters escaped, everything beyond ASCII as \\uN?."""
    aus = []
    for z in text:
        if z in "\\{}":
            aus.append("\\" + z)
        elif ord(z) < 128:
            aus.append(z)
        else:
            aus.append("\\u%d?" % ord(z))
    return "".join(aus)


def zeile(zellen, breiten, kopf=False):
    teile = ["\\trowd\\trgaph70\\trleft0"]
    rand = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"
    x = 0
    for b in breiten:
        x += b
        teile.append(rand + ("\\clcbpat2" if kopf else "") + "\\cellx%d" % x)
    for i, z in enumerate(zellen):
        ausrichtung = "\\ql" if i == 0 else "\\qc"
        fett = "\\b " if kopf else ""
        teile.append("\\pard\\intbl%s %s%s\\b0\\cell" % (ausrichtung, fett, rtf(z)))
    teile.append("\\row")
    return "\r\n".join(teile) + "\r\n"


def tabelle(titel, bauteile, stufen):
    erste = 4200
    rest = (9638 - erste) // len(stufen)
    breiten = [erste] + [rest] * len(stufen)
    kaestchen = "\u2610"
    nhk2010 = stufen == NHK2010
    s = ["{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031\r\n",
         "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n",
         "{\\colortbl;\\red0\\green0\\blue0;\\red230\\green230\\blue230;}\r\n",
         "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\r\n",
         "\\pard\\plain\\f0\\fs28\\b %s\\b0\\par\r\n" % rtf("Ausstattungstabelle"),
         "\\pard\\f0\\fs22 %s\\par\\par\r\n" % rtf(titel),
         "\\pard\\f0\\fs20 %s\\par\r\n" % rtf(
             "Anlage zum Fragebogen. Bitte kreuzen Sie je Bauteil den Ausstattungsstandard an, der auf das "
             "Gebäude am ehesten zutrifft; bei unterschiedlicher Ausstattung können mehrere Felder angekreuzt "
             "werden."),
         ]
    if nhk2010:
        s.append("\\pard\\f0\\fs20 %s\\par\r\n" % rtf(
            "Standardstufe: 1 = sehr einfach, 2 = einfach, 3 = mittel, 4 = gehoben, 5 = stark gehoben."))
    s.append("\\pard\\par\r\n")
    s.append("\\pard\\f0\\fs20\r\n")
    kopf = ["Bauteil"] + (["Stufe " + x for x in stufen] if nhk2010 else stufen)
    s.append(zeile(kopf, breiten, kopf=True))
    for b in bauteile:
        s.append(zeile([b] + [kaestchen] * len(stufen), breiten))
    s.append("\\pard\\par\r\n")
    s.append("\\pard\\f0\\fs20 %s\\par\\par\r\n" % rtf("Besonderheiten, Modernisierungen (Jahr und Umfang):"))
    s.append("\\pard\\f0\\fs20 %s\\par\\par\r\n" % ("_" * 80))
    s.append("\\pard\\f0\\fs20 %s\\par\\par\r\n" % ("_" * 80))
    s.append("\\pard\\f0\\fs20 %s%s\\par\r\n" % (rtf("Datum, Unterschrift: "), "_" * 50))
    s.append("}\r\n")
    return "".join(s)


def main():
    ziel = sys.argv[1] if len(sys.argv) > 1 else VORLAGEN
    for datei, titel, bauteile, stufen in TABELLEN:
        with open(os.path.join(ziel, datei), "w", encoding="ascii", newline="") as f:
            f.write(tabelle(titel, bauteile, stufen))


if __name__ == "__main__":
    main()
