// The outline of a report on a real database: loading in the order of the
// positions, numbering, ticks, moves, saving with renumbering, adding copies
// and deleting added entries.

#include "marketreport/outline/tinhaltsverzeichnis.h"

#include "core/qzexception.h"

#include "marketreport/entries/teintragnodedatatyp2.h"
#include "marketreport/store/tdm_grundstuecksmarktbericht.h"
#include "platform/firebird/transaction.h"
#include "tests/marketreport/eintragsdatenbank.h"
#include "tests/support/printers.h"

using namespace qz;

namespace {

class Gliederung : public test::EintragsDB
{
protected:
    using K = TInhaltsverzeichnis::Knoten;

    Gliederung()
        : modul(dienst)
        , baum(dienste, modul)
    {
        ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL) VALUES (1, 'GMB', 2023, 5)"));
        baum.Set_ID_GMB(1);
        baum.Set_Jahr(2023);
        baum.Set_Anzahl(5);
    }

    void laden()
    {
        auto t = dienst.Create_IBTransaction();
        t->start();
        baum.Laden(*t);
        t->commit();
    }

    // The captions of the tree in tree order.
    QStringList texte()
    {
        QStringList r;
        baum.Fuer_Alle([&](K &k) { r << baum.Knotentext(k); });
        return r;
    }

    K &knoten(const QString &nummer)
    {
        K *gefunden = nullptr;
        baum.Fuer_Alle([&](K &k) {
            if (baum.Nummer(k) == nummer)
                gefunden = &k;
        });
        if (!gefunden)
            throw std::runtime_error(nummer.toStdString());
        return *gefunden;
    }

    TDM_Grundstuecksmarktbericht modul;
    TInhaltsverzeichnis baum;
};

TEST_F(Gliederung, LoadsInPositionOrderNumbersAndSavesOneToN)
{
    // positions with gaps and a duplicate
    const int a = eintrag(1, {}, 7, QStringLiteral("A"));
    eintrag(1, {}, 3, QStringLiteral("B"));
    const int c = eintrag(1, {}, 7, QStringLiteral("C"));
    eintrag({}, c, 9, QStringLiteral("C2"));
    eintrag({}, c, 2, QStringLiteral("C1"));
    const int c3 = eintrag({}, c, 12, QStringLiteral("C3"));
    eintrag({}, c3, 5, QStringLiteral("C3a"));
    eintrag({}, a, 1, QStringLiteral("A1"), 2, {}, {}, 1, 0);
    laden();
    EXPECT_EQ(texte(), (QStringList {QStringLiteral("1 B"), QStringLiteral("2 A"), QStringLiteral("2.1 A1"),
                                     QStringLiteral("3 C"), QStringLiteral("3.1 C1"), QStringLiteral("3.2 C2"),
                                     QStringLiteral("3.3 C3"), QStringLiteral("3.3.1 C3a")}));
    EXPECT_EQ(baum.rowCount(), 3);
    EXPECT_EQ(baum.data(baum.index(1, 0)).toString(), QStringLiteral("2 A"));
    EXPECT_EQ(baum.data(baum.index(0, 0, baum.index(1, 0)), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(baum.data(baum.index(1, 0), Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
    EXPECT_EQ(dynamic_cast<TEintragNodeDataTyp2 *>(knoten(QStringLiteral("2.1")).Eintrag.get())->Get_Zeitraum(), 5);

    baum.Speichern();
    const auto lfd = zeilen(QStringLiteral("SELECT TEXT_INDIVIDUELL, LFD_NR FROM GMB_INHALTSVERZEICHNIS ORDER BY "
                                           "TEXT_INDIVIDUELL"));
    QStringList r;
    for (const QVariantList &z : lfd)
        r << z[0].toString() + u'=' + z[1].toString();
    EXPECT_EQ(r, (QStringList {QStringLiteral("A=2"), QStringLiteral("A1=1"), QStringLiteral("B=1"),
                               QStringLiteral("C=3"), QStringLiteral("C1=1"), QStringLiteral("C2=2"),
                               QStringLiteral("C3=3"), QStringLiteral("C3a=1")}));
}

TEST_F(Gliederung, NumbersFollowTheTreeAndMovesWriteOnSave)
{
    eintrag(1, {}, 1, QStringLiteral("Eins"));
    const int zwei = eintrag(1, {}, 2, QStringLiteral("Zwei"));
    const int z1 = eintrag({}, zwei, 1, QStringLiteral("Z1"));
    eintrag({}, z1, 1, QStringLiteral("Z1a"));
    eintrag({}, z1, 2, QStringLiteral("Z1b"));
    eintrag({}, z1, 3, QStringLiteral("Z1c"));
    eintrag({}, zwei, 2, QStringLiteral("Z2"));
    eintrag(1, {}, 3, QStringLiteral("Drei"));
    laden();
    EXPECT_EQ(baum.Knotentext(knoten(QStringLiteral("2.1.3"))), QStringLiteral("2.1.3 Z1c"));

    // left: the first child of entry 2 goes before it and takes number 2
    ASSERT_TRUE(baum.Eintrag_Links(knoten(QStringLiteral("2.1"))));
    EXPECT_EQ(texte().mid(0, 4), (QStringList {QStringLiteral("1 Eins"), QStringLiteral("2 Z1"),
                                               QStringLiteral("2.1 Z1a"), QStringLiteral("2.2 Z1b")}));
    EXPECT_EQ(baum.Knotentext(knoten(QStringLiteral("3"))), QStringLiteral("3 Zwei"));
    EXPECT_FALSE(baum.Eintrag_Links(knoten(QStringLiteral("1")))); // a top-level entry stays

    // right: the first of several siblings becomes the first child of the next
    ASSERT_TRUE(baum.Eintrag_Rechts(knoten(QStringLiteral("2.1"))));
    EXPECT_EQ(baum.Knotentext(knoten(QStringLiteral("2.1.1"))), QStringLiteral("2.1.1 Z1a"));
    // otherwise of the previous one, at its top
    ASSERT_TRUE(baum.Eintrag_Rechts(knoten(QStringLiteral("4"))));
    EXPECT_EQ(baum.Knotentext(knoten(QStringLiteral("3.1"))), QStringLiteral("3.1 Drei"));
    ASSERT_TRUE(baum.Eintrag_Unten(knoten(QStringLiteral("3.1"))));
    EXPECT_EQ(baum.Knotentext(knoten(QStringLiteral("3.2"))), QStringLiteral("3.2 Drei"));
    ASSERT_TRUE(baum.Eintrag_Oben(knoten(QStringLiteral("3.2"))));
    EXPECT_FALSE(baum.Eintrag_Oben(knoten(QStringLiteral("1"))));

    baum.Speichern();
    // loaded again, the tree is as it was left
    const QStringList vorher = texte();
    laden();
    EXPECT_EQ(texte(), vorher);
}

TEST_F(Gliederung, TicksFollowAncestorsAndSubtrees)
{
    const int a = eintrag(1, {}, 1, QStringLiteral("A"), 0, {}, {}, 1, 0);
    const int a1 = eintrag({}, a, 1, QStringLiteral("A1"), 0, {}, {}, 1, 0);
    eintrag({}, a1, 1, QStringLiteral("A1a"), 0, {}, {}, 1, 0);
    eintrag(1, {}, 2, QStringLiteral("B"));
    laden();
    EXPECT_EQ(baum.Anzahl_Aktive(), 1);
    // a grandchild ticks its parent and grandparent
    baum.setData(baum.Index_von(&knoten(QStringLiteral("1.1.1"))), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(knoten(QStringLiteral("1")).Haken);
    EXPECT_TRUE(knoten(QStringLiteral("1.1")).Haken);
    EXPECT_EQ(baum.Anzahl_Aktive(), 4);
    // unticking the parent unticks its subtree
    baum.Aktiv_Setzen(knoten(QStringLiteral("1.1")), false);
    EXPECT_FALSE(knoten(QStringLiteral("1.1.1")).Haken);
    EXPECT_EQ(baum.Anzahl_Aktive(), 2);
    // an entry ticked under an unticked one does not count
    knoten(QStringLiteral("1.1.1")).Haken = true;
    EXPECT_EQ(baum.Anzahl_Aktive(), 2);
    baum.Speichern();
    EXPECT_EQ(wert(QStringLiteral("SELECT AKTIV FROM GMB_INHALTSVERZEICHNIS WHERE TEXT_INDIVIDUELL='A1'")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT AKTIV FROM GMB_INHALTSVERZEICHNIS WHERE TEXT_INDIVIDUELL='A'")).toInt(), 1);
    baum.Alle_Abwaehlen();
    EXPECT_EQ(baum.Anzahl_Aktive(), 0);
}

TEST_F(Gliederung, AddedCopiesKeepTheirColumnsAndOnlyTheyCanBeDeleted)
{
    const int p = profil(QStringLiteral("P"));
    const int vorlage = eintrag(1, {}, 1, QStringLiteral("Agrar"), 2, p);
    ausfuehren(QStringLiteral("UPDATE GMB_INHALTSVERZEICHNIS SET AUSREISSERSCHRANKE_2=15 WHERE ID=?"), {vorlage});
    const int b = eintrag(1, {}, 2, QStringLiteral("B"));
    eintrag({}, b, 1, QStringLiteral("B1"));
    laden();

    // a predefined entry is refused
    EXPECT_FALSE(baum.Eintrag_Loeschen(knoten(QStringLiteral("1"))));
    EXPECT_EQ(dialoge.texts().value(0),
              QStringLiteral("Sie haben einen Vorgabe-Gliederungspunkt zum Löschen ausgewählt.\r\nEs können aber nur "
                             "manuell hinzugefügte Gliederungspunkt gelöscht werden."));

    // a copy of the first entry added below B: at the end of that level,
    // with the template's bounds and its own profile
    K *neu = baum.Eintrag_Hinzufuegen(&knoten(QStringLiteral("2.1")), knoten(QStringLiteral("1")).Eintrag.get());
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(baum.Knotentext(*neu), QStringLiteral("2.2 Kopie von Agrar"));
    auto *e = dynamic_cast<TEintragNodeDataTyp2 *>(neu->Eintrag.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Get_Ausreisserschranke(2), 15);
    EXPECT_EQ(e->Get_Zeitraum(), 5); // copied from the row as it stands
    EXPECT_NE(e->Get_ID_Suchprofil(), p);
    EXPECT_FALSE(e->Ist_Geaendert());

    // an added entry with a predefined child goes with it, after the question
    // (loading anew frees the entry objects: the key is kept beforehand)
    const int kopie = e->Get_ID();
    const int kind = eintrag({}, kopie, 1, QStringLiteral("Vorgabe darunter"));
    laden();
    dialoge.messages.clear();
    dialoge.answers = {ModalResult::Yes};
    EXPECT_TRUE(baum.Eintrag_Loeschen(knoten(QStringLiteral("2.2"))));
    EXPECT_EQ(dialoge.texts().value(0),
              QStringLiteral("Soll der Gliederungspunkt \"2.2 Kopie von Agrar\" gelöscht werden?"));
    EXPECT_EQ(
        wert(QStringLiteral("SELECT COUNT(*) FROM GMB_INHALTSVERZEICHNIS WHERE ID IN (?, ?)"), {kopie, kind}).toInt(),
        0);
    EXPECT_EQ(texte(), (QStringList {QStringLiteral("1 Agrar"), QStringLiteral("2 B"), QStringLiteral("2.1 B1")}));
}

TEST_F(Gliederung, UnknownTypeStopsTheLoading)
{
    eintrag(1, {}, 1, QStringLiteral("X"), 7);
    try {
        laden();
        ADD_FAILURE();
    } catch (const qz::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("7 ist kein gültiger Typ für einen Inhaltsverzeichniseintrag"));
    }
    TInhaltsverzeichnis leer(dienste, modul);
    EXPECT_THROW(leer.Get_ID_GMB(), qz::Exception);
    EXPECT_THROW(leer.Get_Bezeichnung(), qz::Exception);
    EXPECT_EQ(leer.Get_Anzahl(), 5);
}

} // namespace
