// The place, district and coordinate lists walked through their windows as
// a clerk does: a row typed into the single fields after "+", posted with
// the navigator's tick, "Speichern" and OK; the row is in the table, shows
// again when the window opens anew and is in the workbook "Liste
// exportieren" writes, under the headings the window shows; the import's
// sample statement reads that workbook back.

#include "core/mainf_anbindung.h"
#include "exports/ttabellenexport.h"
#include "exports/ui/anbindung.h"
#include "exports/ui/tform_tabelle_exportieren.h"
#include "lookup/arbeitsmappe.h"
#include "lookup/fremdlisten.h"
#include "lookup/ui/tform_fremdliste.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "tests/support/vertragsdatenbank.h"

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace qz;
using namespace qz::lookup;
using namespace qz::test;

namespace {

struct Eingabe {
    const char *spalte;
    const char *text;
    const char *titel; // the heading of the column
};

struct Fall {
    const char *klasse;
    Eingabe werte[7];
    const char *pruefung; // the condition that finds the typed row
};

// clang-format off
const Fall kFaelle[] = {
    {"TForm_Liste_Gemarkungsschluessel",
     {{"GEMARKUNG", "Haselbach", "Gemarkung"}, {"GEMARKUNGSSCHLUESSEL", "1234", "Gemarkungsschlüssel"}},
     "GEMARKUNG = 'Haselbach' AND GEMARKUNGSSCHLUESSEL = '1234'"},
    {"TForm_Liste_OrtGemarkungsschluessel",
     {{"GEMEINDE", "Weilingen", "Ort/Gemeinde(teil)"}, {"GEMARKUNG", "Haselbach", "Gemarkung"},
      {"GEMARKUNGSSCHLUESSEL", "4109", "Gemarkungsschlüssel"}},
     "GEMEINDE = 'Weilingen' AND GEMARKUNG = 'Haselbach' AND GEMARKUNGSSCHLUESSEL = '4109'"},
    {"TForm_Liste_RWHWFlaeche",
     {{"GEMARKUNG", "Lindenau", "Gemarkung"}, {"FLUR", "3", "Flur"}, {"FLURSTUECK_1", "127", "Flurstück (Zähler)"},
      {"FLURSTUECK_2", "4", "Flurstück (Nenner)"}, {"RW", "421500", "Rechtswert"}, {"HW", "5652000", "Hochwert"},
      {"FLAECHE", "812", "Fläche"}},
     "GEMARKUNG = 'Lindenau' AND FLUR = 3 AND FLURSTUECK_1 = '127' AND FLURSTUECK_2 = '4' AND RW = 421500 AND "
     "HW = 5652000 AND FLAECHE = 812 AND ID > 0"},
    {"TForm_Liste_Ort_Strasse",
     {{"ORTNAME", "Neudorf", "Ort/Gemeinde(teil)"}, {"BEZ", "Lindenweg", "Straße"}},
     "ORTNAME = 'Neudorf' AND BEZ = 'Lindenweg' AND SORT_ORDER = ID"},
    {"TForm_Liste_Gemarkung_ms",
     {{"GEMARKUNG", "Rosental", "Gemarkung"}, {"SEGMENT", "Wohnen Ortsrand", "Marktsegment"}},
     "GEMARKUNG = 'Rosental' AND SEGMENT = 'Wohnen Ortsrand'"},
    {"TForm_Liste_Gemarkung_GruBuBez",
     {{"GRUNDBUCHBEZIRK", "Weilingen", "Grundbuchbezirk"}, {"BEZ", "Weilingen-Nord", "Gemarkung"}},
     "GRUNDBUCHBEZIRK = 'Weilingen' AND BEZ = 'Weilingen-Nord'"},
    {"TForm_Liste_GrundBuch_Ortsnamen",
     {{"BEZ", "Eichstedt", "Grundbuchbezirk"}, {"ORTNAME", "Eichstedt-Süd", "Ort/Gemeinde(teil)"}},
     "BEZ = 'Eichstedt' AND ORTNAME LIKE 'Eichstedt-S_d'"},
};
// clang-format on

std::string fallname(const ::testing::TestParamInfo<Fall> &info)
{
    return QString::fromLatin1(info.param.klasse).mid(12).toStdString();
}

class FremdlistenFenster : public VertragsDatenbankTest, public ::testing::WithParamInterface<Fall>
{
protected:
    FremdlistenFenster()
    {
        dm = arbeitsplatz();
        transaktion = dm->Create_IBTransaction();
        window.settings.SetDatenanalyse_ExcelPfad(dir.path() + QLatin1Char('/'));
    }

    const Fremdliste &liste() const { return *Fremdliste_zu(QString::fromLatin1(GetParam().klasse)); }

    std::unique_ptr<TForm_Fremdliste> fenster()
    {
        auto f =
            std::make_unique<TForm_Fremdliste>(liste(), dm->IBDatabase_Quendra, transaktion.get(), &window.settings);
        f->show();
        QApplication::processEvents();
        return f;
    }

    QLineEdit *feld(TForm_Fremdliste &f, const Eingabe &e)
    {
        return f.findChild<QLineEdit *>(QStringLiteral("DBEdit_") + QString::fromLatin1(e.spalte));
    }

    int anzahl(const QString &wo)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QString::fromLatin1(liste().tabelle), wo))
            .toInt();
    }

    // "Liste exportieren": the dialog proposes a file named after the list
    // in the export folder; OK writes the row typed under the headings
    void exportieren(TForm_Fremdliste &f)
    {
        // the table as the program fills it: its services first
        qz::mainf::TMainF_Anbindung a;
        a.Dienste = [this] { return &dm->Dienste(); };
        qz::exports::Anbinden(a);
        QString datei;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TForm_Tabelle_Exportieren *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            datei = d->Ed_Dateiname->text();
            // no empty box without a label: the progress shows while it runs
            EXPECT_FALSE(d->ProgressBar1->isVisible());
            QTest::mouseClick(d->Button_OK, Qt::LeftButton);
        });
        QTest::mouseClick(f.Button_Exportieren, Qt::LeftButton);
        const TTabellenexport::Liste *export_ = TTabellenexport::Finden(QString::fromLatin1(liste().tabelle));
        ASSERT_NE(export_, nullptr);
        EXPECT_TRUE(
            datei.startsWith(dir.path() + QLatin1Char('/') + QString::fromUtf8(export_->name) + QLatin1Char(' ')))
            << datei.toStdString();
        ASSERT_TRUE(QFile::exists(datei)) << datei.toStdString();
        mappe = datei;
        const QList<QVariantList> blatt = Arbeitsmappe_Blatt(datei, QString::fromLatin1(export_->blatt));
        ASSERT_EQ(blatt.size(), 2);
        for (const Eingabe &e : GetParam().werte) {
            if (!e.spalte)
                break;
            const qsizetype s = blatt[0].indexOf(QVariant(QString::fromUtf8(e.titel)));
            ASSERT_GE(s, 0) << e.titel;
            EXPECT_EQ(blatt[1].value(s).toString(), QString::fromUtf8(e.text)) << e.spalte;
        }
    }

    QTemporaryDir dir;
    QString mappe; // the workbook "Liste exportieren" wrote
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<fb::Transaction> transaktion;
};

} // namespace

TEST_P(FremdlistenFenster, TypedRowIsStoredShownAgainAndExported)
{
    const Fall &fall = GetParam();
    {
        auto f = fenster();
        QTest::mouseClick(f->DBNavigator1->button(data::DBNavigator::Insert), Qt::LeftButton);
        for (const Eingabe &e : fall.werte) {
            if (!e.spalte)
                break;
            QLineEdit *edit = feld(*f, e);
            ASSERT_NE(edit, nullptr) << e.spalte;
            // the single field is labelled with the column's heading
            auto *form = qobject_cast<QFormLayout *>(edit->parentWidget()->layout());
            ASSERT_NE(form, nullptr);
            auto *label = qobject_cast<QLabel *>(form->labelForField(edit));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), QString::fromUtf8(e.titel) + QLatin1Char(':'));
            edit->setFocus();
            // typed key by key (keyClicks knows no umlauts)
            for (const QChar c : QString::fromUtf8(e.text))
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QTest::mouseClick(f->DBNavigator1->button(data::DBNavigator::Post), Qt::LeftButton);
        QTest::mouseClick(f->Button_Speichern, Qt::LeftButton);
        // saved is stored, while the window still shows
        EXPECT_EQ(anzahl(QString::fromLatin1(fall.pruefung)), 1);
        if (f->Button_Exportieren)
            exportieren(*f);
        else
            EXPECT_TRUE(liste().ohneExport);
        QTest::mouseClick(f->Button_OK, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(f->isVisible());
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(anzahl(QString::fromLatin1(fall.pruefung)), 1);

    // opened anew, the grid shows the row under the headings, no key column
    auto g = fenster();
    QStringList koepfe;
    const int sichtbar = g->DBGrid1->model()->columnCount();
    for (int c = 0; c < sichtbar; ++c)
        if (!g->DBGrid1->isColumnHidden(c))
            koepfe << g->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    QStringList erwartet;
    for (const Eingabe &e : fall.werte)
        if (e.spalte)
            erwartet << QString::fromUtf8(e.titel);
    for (const QString &k : erwartet)
        EXPECT_TRUE(koepfe.contains(k)) << k.toStdString() << " in " << koepfe.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(koepfe.size(), erwartet.size()) << koepfe.join(QLatin1Char('|')).toStdString();
    data::Query &q = g->Daten().Abfrage();
    EXPECT_EQ(q.recordCount(), 1);
    for (const Eingabe &e : fall.werte)
        if (e.spalte)
            EXPECT_EQ(q.fieldByName(QString::fromLatin1(e.spalte)).asString(), QString::fromUtf8(e.text)) << e.spalte;
    if (mappe.isEmpty())
        return;

    // the import's sample statement reads that workbook back as it stands
    {
        TForm_Fremdzugriff zugriff(g->Daten(), window.settings);
        (zugriff.Button_Beispiel_Xlsx ? zugriff.Button_Beispiel_Xlsx : zugriff.Button_Beispiel)->click();
        QString verbindung = zugriff.Edit_Connection_String->text();
        verbindung.replace(QRegularExpression(QStringLiteral("Data Source=\"[^\"]*\"")),
                           QStringLiteral("Data Source=\"") + mappe + QLatin1Char('"'));
        zugriff.Edit_Connection_String->setText(verbindung);
        dialogs.messages.clear();
        dialogs.answers << ModalResult::Yes;
        EXPECT_TRUE(zugriff.Importieren()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    }
    g->accept();
    auto h = fenster();
    data::Query &n = h->Daten().Abfrage();
    EXPECT_EQ(n.recordCount(), 1);
    for (const Eingabe &e : fall.werte)
        if (e.spalte)
            EXPECT_EQ(n.fieldByName(QString::fromLatin1(e.spalte)).asString(), QString::fromUtf8(e.text)) << e.spalte;
}

// The same row typed into the cells of the grid instead: each cell keeps
// what was typed, and the tick stores the row with every text.
TEST_P(FremdlistenFenster, RowTypedIntoTheGridCellsIsStored)
{
    const Fall &fall = GetParam();
    auto f = fenster();
    QApplication::setActiveWindow(f.get());
    QTest::mouseClick(f->DBNavigator1->button(data::DBNavigator::Insert), Qt::LeftButton);
    data::DBTableView *grid = f->DBGrid1;
    for (const Eingabe &e : fall.werte) {
        if (!e.spalte)
            break;
        int spalte = -1;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->fieldNameAt(c).compare(QString::fromLatin1(e.spalte), Qt::CaseInsensitive) == 0)
                spalte = c;
        ASSERT_GE(spalte, 0) << e.spalte;
        const QModelIndex zelle = grid->model()->index(grid->currentIndex().row(), spalte);
        grid->setFocus();
        grid->setCurrentIndex(zelle);
        // the first key opens the cell's editor, the rest go into it
        const QString text = QString::fromUtf8(e.text);
        QTest::sendKeyEvent(QTest::Click, grid, Qt::Key_unknown, QString(text.front()), Qt::NoModifier);
        QLineEdit *editor = nullptr;
        for (QLineEdit *l : grid->viewport()->findChildren<QLineEdit *>())
            if (l->isVisible())
                editor = l;
        ASSERT_NE(editor, nullptr) << e.spalte;
        for (const QChar c : text.mid(1))
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(grid->model()->data(zelle).toString(), text) << e.spalte;
    }
    QTest::mouseClick(f->DBNavigator1->button(data::DBNavigator::Post), Qt::LeftButton);
    QTest::mouseClick(f->Button_Speichern, Qt::LeftButton);
    EXPECT_EQ(anzahl(QString::fromLatin1(fall.pruefung)), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Listen, FremdlistenFenster, ::testing::ValuesIn(kFaelle), fallname);
