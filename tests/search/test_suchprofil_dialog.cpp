// The search profile dialog and the exchange file, offscreen on a real
// database: folders, saving and opening, export and import.

#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "search/profiles/suchprofilaustausch.h"
#include "search/ui/tform_profile_auswaehlen.h"
#include "search/ui/tform_suchprofile.h"
#include "shell/controls/ui/tcheckdbgrid.h"
#include "tests/search/suchprofildatenbank.h"
#include "tests/support/recordingdialogs.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace qz;
using qz::search::Austauschprofil;
using qz::test::Testsuchformular;

namespace {

class Profildialog : public qz::test::ProfilDB
{
protected:
    std::unique_ptr<TForm_Suchprofile> dialog(int art, int modus)
    {
        auto d = std::make_unique<TForm_Suchprofile>(nullptr, *store, art, modus);
        d->Protokoll_Zeigen = [this](const QString &titel, const QStringList &zeilen) {
            protokolle << titel + u'|' + zeilen.join(u';');
        };
        d->show();
        return d;
    }
    int profil(const QString &name, int art, int ordner = -1, const QString &wert = QStringLiteral("Wert"))
    {
        Testsuchformular f;
        f.editA->setText(wert);
        return store->Suchprofil_Neu_Speichern(name, art, {}, &f.form, true, ordner, 1);
    }
    QString datei(const QString &name) const { return tmp.filePath(name); }
    qint64 zeilenzahl()
    {
        return anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE"))
               + anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHFELDER"));
    }

    test::RecordingDialogs dialoge;
    QStringList protokolle;
    QTemporaryDir tmp;
};

TEST_F(Profildialog, AFolderWithContentsIsNotDeletedAnEmptyOneWithoutQuestion)
{
    const int voll = store->Ordner_Anlegen(1, QStringLiteral("Voll"), QVariant());
    const int leer = store->Ordner_Anlegen(1, QStringLiteral("Leer"), QVariant());
    profil(QStringLiteral("Drin"), 1, voll);
    auto d = dialog(1, 1);
    d->Fokus_Setzen(d->Knoten(voll));
    d->Ordner_Loeschen();
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Der von Ihnen ausgewählte Ordner beinhaltet "
                                                           "Profile/Ordner.\r\nDer ausgewählte Ordner muss vorher "
                                                           "geleert werden.")});
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID=?"), {voll}), 1);
    d->Fokus_Setzen(d->Knoten(leer));
    d->Ordner_Loeschen();
    EXPECT_EQ(dialoge.messages.size(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID=?"), {leer}), 0);
    EXPECT_EQ(d->Knoten(leer), nullptr);
}

TEST_F(Profildialog, SavingIntoAFocusedFolderAndOverAnExistingName)
{
    const int ordner = store->Ordner_Anlegen(1, QStringLiteral("Ablage"), QVariant());
    const int anderer = store->Ordner_Anlegen(1, QStringLiteral("Anderer"), QVariant());
    const int alt = profil(QStringLiteral("Vorhanden"), 1, anderer);
    {
        auto d = dialog(1, 0);
        d->Fokus_Setzen(d->Knoten(ordner));
        d->EditProfilname->setText(QStringLiteral("Neu"));
        d->done(static_cast<int>(ModalResult::Ok));
        EXPECT_EQ(d->Ordner_ID, ordner);
        EXPECT_EQ(d->Profiltyp, 1);
    }
    {
        auto d = dialog(1, 0);
        d->Fokus_Setzen(d->Knoten(ordner));
        d->EditProfilname->setText(QStringLiteral("Vorhanden"));
        dialoge.answers << ModalResult::No;
        d->done(static_cast<int>(ModalResult::Ok));
        EXPECT_TRUE(d->isVisible());
        dialoge.answers << ModalResult::Yes;
        d->done(static_cast<int>(ModalResult::Ok));
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->Profil_ID, alt);
        EXPECT_EQ(d->Ordner_ID, anderer); // the old profile's folder, whatever was focused
    }
    {
        auto d = dialog(1, 0);
        d->done(static_cast<int>(ModalResult::Ok));
        EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Bitte geben Sie einen Profilnamen ein!"));
        EXPECT_TRUE(d->isVisible());
    }
}

TEST_F(Profildialog, OpeningNeedsAProfile)
{
    const int ordner = store->Ordner_Anlegen(1, QStringLiteral("Ablage"), QVariant());
    const int p = profil(QStringLiteral("Drin"), 1, ordner);
    auto d = dialog(1, 1);
    d->Fokus_Setzen(d->Knoten(ordner));
    d->done(static_cast<int>(ModalResult::Ok));
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Bitte wählen Sie ein Profil aus!")});
    ASSERT_NE(d->Knoten(p), nullptr);
    EXPECT_EQ(d->Knoten(p)->parent(), d->Knoten(ordner));
    d->Fokus_Setzen(d->Knoten(p));
    d->done(static_cast<int>(ModalResult::Ok));
    EXPECT_EQ(d->Profil_ID, p);
    EXPECT_EQ(d->GetProfilname(), QStringLiteral("Drin"));
}

TEST_F(Profildialog, MovingAProfileWritesItsNewFolder)
{
    const int ordner = store->Ordner_Anlegen(1, QStringLiteral("Ziel"), QVariant());
    const int p = profil(QStringLiteral("Wandert"), 1);
    ausfuehren(
        QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG, SUCHPROFILTYP) VALUES (-3, 1, 'Std', 1)"));
    auto d = dialog(1, 1);
    EXPECT_FALSE(d->Verschieben(d->Knoten(-3), d->Knoten(ordner))); // standard profiles stay
    EXPECT_FALSE(d->Verschieben(d->Knoten(p), d->Knoten(-3))); // never onto a profile
    EXPECT_TRUE(d->Verschieben(d->Knoten(p), d->Knoten(ordner)));
    EXPECT_EQ(anzahl(QStringLiteral("SELECT ID_PARENT FROM SUCHPROFILE WHERE ID=?"), {p}), ordner);
    EXPECT_EQ(d->Knoten(p)->parent(), d->Knoten(ordner));
}

TEST_F(Profildialog, ExportWritesTheRootAndVersionAndOneElementPerProfile)
{
    const int ordner = store->Ordner_Anlegen(1, QStringLiteral("Ordner"), QVariant());
    const int a = profil(QStringLiteral("Straße"), 1, ordner, QStringLiteral("Köln"));
    const int b = profil(QStringLiteral("Zweites"), 1);
    auto d = dialog(1, 1);
    const QString ziel = datei(QStringLiteral("profile.qzx"));
    QFile alt(ziel);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    ASSERT_TRUE(d->Profile_Exportieren({b, a}, ziel));
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(&f));
    const QDomElement wurzel = doc.documentElement();
    EXPECT_EQ(wurzel.tagName(), QStringLiteral("exportdaten_QUENDRA_Suchprofil"));
    EXPECT_EQ(wurzel.attribute(QStringLiteral("version")), QStringLiteral("11.0"));
    const QDomNodeList profile = wurzel.elementsByTagName(QStringLiteral("profil"));
    ASSERT_EQ(profile.size(), 2);
    EXPECT_EQ(profile.at(0).firstChildElement(QStringLiteral("bezeichnung")).text(), QStringLiteral("Zweites"));
    EXPECT_EQ(profile.at(1).firstChildElement(QStringLiteral("bezeichnung")).text(), QStringLiteral("Straße"));
    EXPECT_EQ(
        profile.at(1).firstChildElement(QStringLiteral("felder")).firstChildElement(QStringLiteral("wert")).text(),
        QStringLiteral("Köln"));
    EXPECT_EQ(protokolle, QStringList {QStringLiteral("Exportprotokoll vom |Profil exportiert: Zweites;Profil "
                                                      "exportiert: Straße")});

    EXPECT_FALSE(d->Profile_Exportieren({}, ziel));
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Es wurden keine Profile zum Exportieren ausgewählt.")});
}

TEST_F(Profildialog, ImportPutsTheMarkedProfilesIntoTheFolderWithTheirValues)
{
    Austauschprofil p1;
    p1.ID = 5;
    p1.Bezeichnung = QStringLiteral("Grüne Wiese");
    p1.Beschreibung = QStringLiteral("Zeile 1\nZeile 2");
    p1.Beschreibung_Null = false;
    p1.Art = 1;
    p1.Felder = {{QStringLiteral("Form_Testsuche"), QStringLiteral("Edit_Ort"), QStringLiteral("Düren")}};
    Austauschprofil p2 = p1;
    p2.ID = 6;
    p2.Bezeichnung = QStringLiteral("Ohne");
    p2.Beschreibung_Null = true;
    Austauschprofil p3 = p1;
    p3.ID = 7;
    p3.Bezeichnung = QStringLiteral("Abgewählt");
    const QString pfad = datei(QStringLiteral("ein.qzx"));
    search::Suchprofilaustausch::Datei_Schreiben(pfad, {p1, p2, p3});

    const int ordner = store->Ordner_Anlegen(1, QStringLiteral("Import"), QVariant());
    auto d = dialog(1, 1);
    d->Auswahl_Zeigen = [](TForm_Profile_Auswaehlen &a) {
        data::DataSet &liste = *a.CheckDBGrid1->dataSource()->dataSet();
        liste.locate(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Abgewählt"));
        liste.edit();
        liste.fieldByName(QStringLiteral("DRUCKFLAG")).setValue(0);
        liste.post();
        return true;
    };
    ASSERT_TRUE(d->Profile_Importieren(pfad, ordner));
    const QList<QVariantList> neu = zeilen(QStringLiteral("SELECT ID, BEZEICHNUNG, BESCHREIBUNG, ID_PARENT, ART FROM "
                                                          "SUCHPROFILE WHERE SUCHPROFILTYP=1 ORDER BY ID"));
    ASSERT_EQ(neu.size(), 2);
    EXPECT_EQ(neu[0][1].toString(), QStringLiteral("Grüne Wiese"));
    EXPECT_EQ(neu[0][2].toString(), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(neu[0][3].toInt(), ordner);
    EXPECT_TRUE(neu[1][2].isNull());
    EXPECT_EQ(werte(neu[0][0].toInt()), QStringList {QStringLiteral("Form_Testsuche/Edit_Ort=Düren")});
    EXPECT_TRUE(QFile::exists(pfad));
}

TEST_F(Profildialog, FilesOfAnotherKindOrFormatAreRefusedAndChangeNothing)
{
    profil(QStringLiteral("Bestand"), 1);
    Austauschprofil p;
    p.ID = 1;
    p.Bezeichnung = QStringLiteral("Fremd");
    p.Art = 2;
    p.Felder = {{QStringLiteral("F"), QStringLiteral("K"), QStringLiteral("W")}};
    const QString andereArt = datei(QStringLiteral("art.qzx"));
    search::Suchprofilaustausch::Datei_Schreiben(andereArt, {p});
    const QString andereWurzel = datei(QStringLiteral("wurzel.qzx"));
    {
        QFile f(andereWurzel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><exportdaten_QUENDRA_DZS_Profil version=\"11.0\"/>");
    }
    p.Art = 1;
    const QByteArray ganz = search::Suchprofilaustausch::Schreiben({p, p});
    const QString abgeschnitten = datei(QStringLiteral("halb.qzx"));
    {
        QFile f(abgeschnitten);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ganz.left(ganz.size() * 2 / 3));
    }
    const struct {
        QString pfad;
        QString meldung;
    } faelle[] = {
        {andereArt, QStringLiteral("Der Import wird abgebrochen, da es sich um einen anderen Profiltypen handelt.")},
        {andereWurzel,
         QStringLiteral("Der Import wird abgebrochen, da es sich um keine kompatible QZX-Datei handelt.")},
        {abgeschnitten, {}},
    };
    auto d = dialog(1, 1);
    bool gefragt = false;
    d->Auswahl_Zeigen = [&gefragt](TForm_Profile_Auswaehlen &) { return gefragt = true; };
    const qint64 vorher = zeilenzahl();
    for (const auto &fall : faelle) {
        dialoge.messages.clear();
        EXPECT_FALSE(d->Profile_Importieren(fall.pfad, -1)) << fall.pfad.toStdString();
        ASSERT_EQ(dialoge.messages.size(), 1);
        if (!fall.meldung.isEmpty())
            EXPECT_EQ(dialoge.messages[0].text, fall.meldung);
        EXPECT_EQ(zeilenzahl(), vorher);
        EXPECT_TRUE(QFile::exists(fall.pfad));
    }
    EXPECT_FALSE(gefragt);
    EXPECT_EQ(d->Knoten(store->Profilliste().value(0).ID)->text(0), QStringLiteral("Bestand"));
}

TEST(Suchprofilaustausch, TextsTravelUnchangedAndValuesFindTheirProfile)
{
    Austauschprofil p;
    p.ID = 3;
    p.Bezeichnung = QStringLiteral("Ä<&>\"");
    p.Beschreibung = QStringLiteral("a\r\nb");
    p.Beschreibung_Null = false;
    p.Art = 9;
    p.Felder = {{QStringLiteral("F1"), QStringLiteral("K1"), QStringLiteral("x|y")},
                {QStringLiteral("F2"), QStringLiteral("K2"), QStringLiteral("ß")}};
    Austauschprofil q;
    q.ID = 4;
    q.Bezeichnung = QStringLiteral("Leer");
    q.Art = 9;
    const QList<Austauschprofil> r =
        search::Suchprofilaustausch::Lesen(search::Suchprofilaustausch::Schreiben({p, q}), 9);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].Bezeichnung, p.Bezeichnung);
    EXPECT_EQ(r[0].Felder.size(), 2);
    EXPECT_EQ(r[0].Felder[1].Wert, QStringLiteral("ß"));
    EXPECT_TRUE(r[1].Beschreibung_Null);
    EXPECT_TRUE(r[1].Felder.isEmpty());
    EXPECT_THROW(search::Suchprofilaustausch::Lesen("<exportdaten_QUENDRA_Suchprofil><profil><unbekannt>1</unbekannt>"
                                                    "</profil></exportdaten_QUENDRA_Suchprofil>",
                                                    9),
                 search::EAustauschdatei);
}

} // namespace
