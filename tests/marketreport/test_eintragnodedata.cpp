// An outline entry's base columns: change flags, the INSERT of a new entry
// with ART 0, the UPDATE of the changed columns, and the refusals.

#include "marketreport/store/teintragnodedata.h"
#include "tests/support/printers.h"

#include "core/eingabegrenzen.h"
#include "core/qzexception.h"
#include "tests/marketreport/marktberichtdatenbank.h"
#include "tests/support/fehlermeldung.h"

using namespace qz;

namespace {

// Drives single outline entries through setters and Speichern() and reads the stored row back from
// a test database. The fixture seeds report 1, and zeile() returns the row as a list in the order
// of its SELECT, so an index such as z[4] depends on that column list. The tests depend on change
// flags: setters raise them, a successful save or Aenderungen_Zuruecksetzen() clears them, and an
// UPDATE follows them. Each test must give an entry a sub-type and a parent before its first save.
class Eintragsbasis : public test::MarktberichtDB
{
protected:
    Eintragsbasis()
    {
        ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL) VALUES (1, 'GMB', 2023, 5)"));
    }

    // The result holds eleven columns, index 0 for ART up to 10 for BESCHREIBUNG. A column added
    // in the middle of the SELECT shifts every later index in the tests. An unknown ID gives an
    // empty list, so the row has to exist before a test indexes into it.
    QVariantList zeile(int id)
    {
        return zeilen(
                   QStringLiteral("SELECT ART, ID_GMB, ID_GMB_INHALTSVERZEICHNIS, LFD_NR, UNTERTYP, AKTIV, "
                                  "AUTOMATISCHER_EINTRAG, TEXT_INDIVIDUELL, TEXT_STANDARD, NR_STANDARD, BESCHREIBUNG "
                                  "FROM GMB_INHALTSVERZEICHNIS WHERE ID=?"),
                   {id})
            .value(0);
    }
};

TEST_F(Eintragsbasis, NewEntryHasFourChangesAndIsInsertedWithArtZero)
{
    TEintragNodeData e(dienst, QStringLiteral("Vorwort"), QStringLiteral("1."));
    // Walking the enum by number covers each column up to Spaltenzahl. A new column is therefore
    // expected to start unflagged unless it is added to the condition below.
    for (int s = 0; s < TEintragNodeData::Spaltenzahl; ++s) {
        const auto sp = static_cast<TEintragNodeData::Spalte>(s);
        const bool erwartet = sp == TEintragNodeData::TEXT_INDIVIDUELL || sp == TEintragNodeData::TEXT_STANDARD
                              || sp == TEintragNodeData::NR_STANDARD || sp == TEintragNodeData::AKTIV;
        EXPECT_EQ(e.Geaendert(sp), erwartet) << s;
    }
    EXPECT_TRUE(e.ID_Ist_Null());
    EXPECT_EQ(e.Get_Bezeichnung(), QStringLiteral("Vorwort"));

    // a missing sub-type, then a missing report, are refused; nothing written
    EXPECT_EQ(test::Fehlermeldung([&] { e.Speichern(); }),
              QStringLiteral("Untergruppe wurde nicht zugewiesen. Daten können daher nicht gespeichert werden."));
    // At the first call both the sub-type and the parent were absent, and the message named the
    // sub-type: that check comes first. With it set, only the parent is left to complain about.
    e.Set_Untertyp(3);
    EXPECT_EQ(test::Fehlermeldung([&] { e.Speichern(); }),
              QStringLiteral("Der Eintrag für das Inhaltsverzeichnis kann nicht gespeichert werden, \r\nda kein "
                             "übergeordneter Datensatz zugewiesen wurde!."));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM GMB_INHALTSVERZEICHNIS")).toInt(), 0);

    // A report alone satisfies the parent check. The child entry further down passes it with a
    // parent entry alone.
    e.Set_ID_GMB(1);
    e.Speichern();
    // Speichern() puts the new key into the object. This is an ASSERT because the lines below read
    // the row by that ID.
    ASSERT_FALSE(e.ID_Ist_Null());
    EXPECT_FALSE(e.Ist_Geaendert());
    const QVariantList z = zeile(e.Get_ID());
    EXPECT_EQ(z[0].toInt(), 0);
    EXPECT_EQ(z[1].toInt(), 1);
    EXPECT_TRUE(z[2].isNull());
    EXPECT_TRUE(z[3].isNull()); // no position set: none written
    EXPECT_EQ(z[4].toInt(), 3);
    EXPECT_EQ(z[5].toInt(), 1);
    EXPECT_TRUE(z[6].isNull());
    // The constructor's one text fills both headings, the individual and the standard one, which
    // is why both were flagged at the start.
    EXPECT_EQ(z[7].toString(), QStringLiteral("Vorwort"));
    EXPECT_EQ(z[8].toString(), QStringLiteral("Vorwort"));
    EXPECT_EQ(z[9].toString(), QStringLiteral("1."));

    // a child entry hangs below its parent
    TEintragNodeData k(dienst, QStringLiteral("Kind"), QStringLiteral("1.1"));
    k.Set_Untertyp(1);
    // Only the parent entry is set, so ID_GMB stays NULL in the child's row; the child belongs to
    // a report only by way of its parent.
    k.Set_ID_Inhaltsverzeichnis(e.Get_ID());
    k.Set_LfdNr(1);
    // Umlauts, braces and backslashes in the RTF text must come back from the database unaltered.
    k.Set_Beschreibung(QStringLiteral("{\\rtf1 Äpfel {\\b und} Birnen}"));
    k.Speichern();
    const QVariantList kz = zeile(k.Get_ID());
    EXPECT_TRUE(kz[1].isNull());
    EXPECT_EQ(kz[2].toInt(), e.Get_ID());
    EXPECT_EQ(kz[3].toInt(), 1);
    EXPECT_EQ(kz[10].toString(), QStringLiteral("{\\rtf1 Äpfel {\\b und} Birnen}"));
}

TEST_F(Eintragsbasis, StoredEntryWritesOnlyWhatChanged)
{
    // The two rows are written directly to the table. The object below is then filled by hand to
    // match the first of them, and the second later serves as a foreign parent.
    const int id = eintrag(1, {}, 2, QStringLiteral("Alt"));
    const int anderes = eintrag(1, {}, 1, QStringLiteral("Anderes"));
    TEintragNodeData e(dienst, QStringLiteral("Std Alt"), QStringLiteral("1"));
    e.Set_ID(id);
    e.Set_ID_GMB(1);
    e.Set_LfdNr(2);
    e.Set_Untertyp(1);
    e.Set_Text_Individuell(QStringLiteral("Alt"));
    // Clears the flags left by the constructor and the setters, so that the object looks like one
    // just loaded. Without this the next Speichern() would have columns to write.
    e.Aenderungen_Zuruecksetzen();

    // unchanged: nothing runs
    const int vorher = dienst.Eigene_Abfragen;
    e.Speichern();
    EXPECT_EQ(dienst.Eigene_Abfragen, vorher);

    // only the sub-type: the new value; a stored top-level entry writes its
    // parent link as NULL
    ausfuehren(QStringLiteral("UPDATE GMB_INHALTSVERZEICHNIS SET ID_GMB_INHALTSVERZEICHNIS=?, TEXT_STANDARD='fremd' "
                              "WHERE ID=?"),
               {anderes, id});
    // The row now differs from the object in two unflagged columns. A save that wrote all columns
    // would put "Std Alt" back over "fremd"; the parent link is the exception and goes from the
    // other entry to NULL.
    e.Set_Untertyp(7);
    e.Speichern();
    EXPECT_FALSE(e.Ist_Geaendert());
    QVariantList z = zeile(id);
    EXPECT_EQ(z[4].toInt(), 7);
    EXPECT_TRUE(z[2].isNull());
    EXPECT_EQ(z[3].toInt(), 2);
    EXPECT_EQ(z[8].toString(), QStringLiteral("fremd")); // unchanged columns are not written

    // a cleared position is written as NULL; the heading and the tick
    e.Loesche_LfdNr();
    e.Set_Text_Individuell(QStringLiteral("Neu"));
    e.Set_Aktiv(false);
    e.Speichern();
    z = zeile(id);
    // The position was 2 until now. Clearing it counts as a change of its own, since an unflagged
    // column would have kept the 2.
    EXPECT_TRUE(z[3].isNull());
    EXPECT_EQ(z[7].toString(), QStringLiteral("Neu"));
    EXPECT_EQ(z[5].toInt(), 0);
    EXPECT_EQ(z[0].toInt(), 0);
}

TEST_F(Eintragsbasis, TemplateNameAndHeadings)
{
    TEintragNodeData e(dienst, QStringLiteral("Kopf"), QString());
    EXPECT_EQ(test::Fehlermeldung([&] { e.Get_Vorlagenname(); }),
              QStringLiteral("Untergruppe wurde nicht zugewiesen."));
    e.Set_Untertyp(3);
    // The name is put together from the type and the sub-type: type 0 and sub-type 3 give GMB_0_3.
    // That is why it is refused while the sub-type is unset.
    EXPECT_EQ(e.Get_Vorlagenname(), QStringLiteral("GMB_0_3"));
    EXPECT_EQ(e.Get_Typ(), 0);

    e.Set_Text_Individuell(QStringLiteral("Eigener Kopf"));
    e.Aenderungen_Zuruecksetzen();
    // Setting the standard heading also replaces the individual one in memory, so "Eigener Kopf"
    // is gone, yet only TEXT_STANDARD is flagged.
    e.Set_Text_Standard(QStringLiteral("Vorgabe"));
    EXPECT_EQ(e.Get_Bezeichnung(), QStringLiteral("Vorgabe"));
    EXPECT_TRUE(e.Geaendert(TEintragNodeData::TEXT_STANDARD));
    EXPECT_FALSE(e.Geaendert(TEintragNodeData::TEXT_INDIVIDUELL));
    // headings are short texts: a longer one is refused whole, with the
    // column's limit, and the heading stays
    try {
        e.Set_Text_Individuell(QString(300, u'x'));
        ADD_FAILURE() << "taken";
    } catch (const Feldfehler &f) {
        EXPECT_EQ(f.message(),
                  QStringLiteral("Das Feld \"Überschrift\" kann den Wert nicht aufnehmen: der Text ist 300 "
                                 "Zeichen lang, das Feld fasst höchstens 255 Zeichen."));
    }
    // "Vorgabe" came from Set_Text_Standard() above; the refused text of 300 characters has not
    // been cut to 255 and stored.
    EXPECT_EQ(e.Get_Text_Individuell(), QStringLiteral("Vorgabe"));
    // the ID is no change
    e.Aenderungen_Zuruecksetzen();
    e.Set_ID(5);
    e.Loesche_ID();
    EXPECT_FALSE(e.Ist_Geaendert());
}

} // namespace
