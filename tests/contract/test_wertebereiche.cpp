// Every field the declaration of ranges and text limits names
// (core/wertebereiche) walked through each road that writes it: any dataset
// over its column, the entry window with every page of each object type, the
// dialogs of the buildings and the land, the grids, the import of an older
// database and the answer of the graphics system. On each, a value outside
// the field's range, a text one character longer than its column (the length
// read from the schema) and a control character are refused with a message
// naming the field by its caption, and nothing is stored. The parcel grid
// keeps the clerk's other edits of a row after a refused cell.

#include "altdaten/tdm_old_db_import.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/ui/tform_bruttorauminhalt.h"
#include "buildings/ui/tform_ertraege.h"
#include "buildings/ui/tform_gebaeudewert.h"
#include "buildings/ui/tform_mieteinheit.h"
#include "buildings/ui/tform_pauschprozeinzel.h"
#include "contract/ui/tform_bodenwert.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_grundbuch.h"
#include "contract/ui/tform_landdialoge.h"
#include "contract/ui/tform_nutzungboden.h"
#include "core/db_utils.h"
#include "core/eingabegrenzen.h"
#include "core/wertebereiche.h"
#include "core/xmlbaum.h"
#include "gis/tcp/txmlip_grafik.h"
#include "landvalues/richtwertimport.h"
#include "landvalues/tdm_nachschlagelisten_ubbl.h"
#include "landvalues/ui/tform_bodenrichtwerte.h"
#include "platform/data/clientdataset.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/data/updatesql.h"
#include "platform/odbc/odbcverbindung.h"
#include "tests/support/alle_speichern.h"
#include "tests/support/tabellenstand.h"
#include "tests/support/vertragsdatenbank.h"
#include "tests/support/vertragsmodule.h"
#include "widgets/controls/ui/qzdatenfeld.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <iostream>

#include <cmath>
#include <functional>
#include <memory>

using namespace qz;
using Wertebereiche::Art;

namespace {

// Gives each declared field inputs it must refuse, along several routes into the database, and
// checks both the message and the unchanged value. Falsche_Eingaben() derives the inputs from the
// kind of a field; Seiten_Gehen() shows the tabs of a window and has controls and grids typed
// into, and Erwarte_Abgelehnt() reads the recorded message, which is why dialogs.messages is
// cleared before an input. Each route collects the fields it reached in a Strasse, and the sets
// are finally held against the declaration. The old-database import stores rows, so it has to come
// after the comparison of the table contents. A second test types valid values after a refused
// one.
constexpr int kVertraege = 400;

// One input no field of its kind can take: as the clerk types it, as a
// value, and a part of the reason the refusal gives.
struct Falsch {
    QString text;
    // Carries the type the field itself would get, such as QDate(1899, 12, 31) for the typed
    // "31.12.1899". The routes that bypass the keyboard use this member.
    QVariant wert;
    QString grund;
};

// The inputs refused by a field of the kind; a text field by its length
// (from the schema) and a control character.
QList<Falsch> Falsche_Eingaben(Art art, int laenge)
{
    // laenge matters for text fields alone, so callers may pass 0 for other kinds. The order of
    // the entries matters too: the import of an older database takes the first one.
    switch (art) {
    // One value above the range and one below it, so a check of just one end is noticed.
    case Art::Prozent:
        return {{QStringLiteral("101"), 101.0, QStringLiteral("zwischen 0 und 100")},
                {QStringLiteral("-5"), -5.0, QStringLiteral("zwischen 0 und 100")}};
    // 9999 is too late and 999 too early for a year; both have to be answered with the same
    // reason.
    case Art::Jahr:
    case Art::Registerjahr:
        return {{QStringLiteral("9999"), 9999, QStringLiteral("ein Jahr liegt zwischen")},
                {QStringLiteral("999"), 999, QStringLiteral("ein Jahr liegt zwischen")}};
    case Art::Ablaufjahr: return {{QStringLiteral("9999"), 9999, QStringLiteral("ein Jahr liegt zwischen")}};
    // The day before 1 January 1900, the limit that the SQL condition for dates in the import
    // section uses as well.
    case Art::Datum:
        return {
            {QStringLiteral("31.12.1899"), QDate(1899, 12, 31), QStringLiteral("dem frühesten Datum eines Vertrags")}};
    case Art::Kaufpreis: return {{QStringLiteral("-5"), -5.0, QStringLiteral("nicht negativ")}};
    // For a column of 5 characters the first input is six sevens, and the reason must name the 5.
    // The second literal is split after \x01 because a hex escape takes in all hex digits that
    // follow: written in one piece, the d of "dorf" would become part of the character.
    case Art::Text:
        return {{QString(laenge + 1, QLatin1Char('7')), QString(laenge + 1, QLatin1Char('7')),
                 QStringLiteral("das Feld fasst höchstens %1 Zeichen").arg(laenge)},
                {QStringLiteral("Neu\x01"
                                "dorf"),
                 QStringLiteral("Neu\x01"
                                "dorf"),
                 QStringLiteral("Steuerzeichen U+0001")}};
    // Covers the kinds not listed above, such as areas and counts, for which -1 is refused as
    // negative.
    default: return {{QStringLiteral("-1"), -1.0, QStringLiteral("nie negativ")}};
    }
}

// The roads and the fields each one reached.
struct Strasse {
    QString name;
    // Holds the places as Ort() gives them. As a set it counts a field once, however many pages or
    // dialogs show it.
    QSet<QString> erreicht;
};

// Works on a copy of the sample database that belongs to the test alone, with the program's
// modules started on top of it. The walking functions record into the Strasse they are given and
// report failures through gtest, so a refusal that does not come does not stop the walk.
class Wertebereichsstrassen : public test::VertragsDatenbankTest
{
protected:
    Wertebereichsstrassen()
    {
        // QFile::copy() does not overwrite an existing file, so a database already lying at this
        // path has to go first. The modules are created after the copy is in place.
        QFile::remove(path());
        EXPECT_TRUE(QFile::copy(test::Beispieldatenbank(kVertraege), path()));
        programm = std::make_unique<test::Vertragsmodule>();
        dm = programm->dm;
        // Granted before any window is created, since the walk opens contracts of undeveloped,
        // built-up and hereditary building right kinds.
        dm->Recht_Zugang_Unbebaut = dm->Recht_Zugang_Bebaut = dm->Recht_Zugang_Erbbau = dm->Recht_Zugang_WTE = true;
    }

    // The refusal of the field: one message at least, the first naming the
    // caption and giving the reason; the field keeps its value.
    void Erwarte_Abgelehnt(const QString &wo, const QString &beschriftung, const Falsch &f)
    {
        // Cuts the input to 20 characters, as an overlong text would bury the rest of the trace.
        SCOPED_TRACE((wo + QStringLiteral(" <- ") + f.text.left(20)).toStdString());
        // Leaves this function when no message came, since first() must not be called on an empty
        // list. The caller goes on with its next check.
        ASSERT_FALSE(dialogs.messages.isEmpty()) << "genommen";
        const QString text = dialogs.messages.first().text;
        EXPECT_TRUE(text.contains(QStringLiteral("\"%1\"").arg(beschriftung))) << text.toStdString();
        // The caption has to stand in the first message, while the reason may also come in a later
        // one.
        EXPECT_TRUE(text.contains(f.grund) || dialogs.texts().join(u'\n').contains(f.grund)) << text.toStdString();
    }

    // Types the text into the control as the clerk does (over its text,
    // then Tab); a refused input is taken back with Escape.
    void Tippen(QWidget *fenster, QLineEdit *edit, const QString &text)
    {
        // Key events and focus depend on the active window, so it is set again for each input; a
        // message or another window may have taken it.
        QApplication::setActiveWindow(fenster->window());
        edit->setFocus();
        edit->selectAll();
        // insert() replaces the selected text just as typing would, but puts the result past the
        // validator in one step. If the validator rejects it, the control keeps its text and no
        // message appears, a case that Steuerelemente_Gehen() allows for.
        if (text.size() > 12 || text.contains(QChar(1))) {
            // a long text or a control character arrives pasted
            edit->insert(text);
        } else {
            QTest::keyClicks(edit, text);
        }
        // Leaving the control is what hands the text on to the field, so the refusal is there once
        // this call returns.
        QTest::keyClick(edit, Qt::Key_Tab);
        // Escape is sent only after a refusal. Without one it could pass on to the window, and a
        // QDialog closes on Escape.
        if (!dialogs.messages.isEmpty() && edit->isVisible())
            QTest::keyClick(edit, Qt::Key_Escape);
    }

    // Every editable data-aware line edit below the root over a declared
    // field, each with a value outside its range, a text too long and a
    // control character.
    void Steuerelemente_Gehen(QWidget *wurzel, Strasse &s)
    {
        // findChildren() goes down through all levels and also returns controls on tabs not shown.
        // These drop out through isVisible() below, and Seiten_Gehen() brings their tab to the
        // front in its turn.
        for (QLineEdit *edit : wurzel->findChildren<QLineEdit *>()) {
            // The edit inside a combo box is just a part of it: the link to the data and the
            // caption belong to the box, so the box is what gets asked for them.
            QWidget *control = qobject_cast<QComboBox *>(edit->parentWidget()) ? edit->parentWidget() : edit;
            const Datenfeld d = Datenfeld_von(control);
            data::Field *feld = d.Field();
            // Skips whatever the clerk could not type into either. The field is tested first,
            // because the later conditions use it.
            if (!feld || !edit->isVisible() || !edit->isEnabled() || edit->isReadOnly() || feld->isReadOnly())
                continue;
            // The lookup goes by the table and column the field comes from, not by the name of the
            // control. A null result means that no range or limit is declared for it.
            const Wertebereiche::Feld *w = Wertebereiche::Feld_Von(feld->origin());
            if (!w || !d.DataSet()->canModify())
                continue;
            const QString beschriftung = Beschriftung_von(control);
            // The size of the field gives the length for texts: a field of size 10 gets eleven
            // characters.
            for (const Falsch &f : Falsche_Eingaben(w->Wertart, feld->size())) {
                // The comparison is with the value before this input and not with an empty field,
                // as the open contract may already hold one.
                const QVariant vorher = feld->value();
                dialogs.messages.clear();
                dialogs.answers.clear();
                Tippen(wurzel, edit, f.text);
                // (a control whose validator takes no such character at all
                // refuses it itself, keeping the field)
                if (!edit->validator() || dialogs.messages.size() > 0)
                    Erwarte_Abgelehnt(control->objectName() + QLatin1Char(' ') + w->Ort(),
                                      beschriftung.isEmpty() ? w->Beschriftung : beschriftung, f);
                // Checked even when the validator blocked the input without a message, since in
                // that case too the field must be as before.
                EXPECT_EQ(feld->value(), vorher) << w->Ort().toStdString();
            }
            s.erreicht.insert(w->Ort());
        }
    }

    // Every editable column of a grid below the root over a declared field:
    // the cell's editor typed into; refused with the column's title named.
    void Gitter_Gehen(QWidget *wurzel, Strasse &s)
    {
        // Works like Steuerelemente_Gehen(), but a grid has no lasting edit per field: an editor
        // is opened in a cell of the first row for each input.
        for (data::DBTableView *grid : wurzel->findChildren<data::DBTableView *>()) {
            data::DataSet *ds = grid->dataModel()->dataSet();
            if (!grid->isVisible() || !grid->isEnabled() || !ds || !ds->isActive() || !ds->canModify())
                continue;
            for (int spalte = 0; spalte < grid->model()->columnCount(); ++spalte) {
                // Columns of the view need not follow the order of the dataset, so the field is
                // found through the name the grid's model gives for the column.
                data::Field *feld = ds->findField(grid->dataModel()->columnFieldName(spalte));
                const Wertebereiche::Feld *w = feld ? Wertebereiche::Feld_Von(feld->origin()) : nullptr;
                if (!w || grid->isColumnHidden(spalte))
                    continue;
                // Without a row there is no cell to edit, so an empty grid first gets one, which
                // is posted before its cells are tried.
                if (ds->isEmpty()) {
                    ds->append();
                    Post_DataSet(*ds);
                }
                const QModelIndex zelle = grid->model()->index(0, spalte);
                // Cells that the model does not offer for editing cannot be reached by the clerk
                // and are passed over.
                if (!(grid->model()->flags(zelle) & Qt::ItemIsEditable))
                    continue;
                const QString titel = grid->model()->headerData(spalte, Qt::Horizontal).toString();
                for (const Falsch &f : Falsche_Eingaben(w->Wertart, feld->size())) {
                    QApplication::setActiveWindow(grid->window());
                    grid->setFocus();
                    grid->setCurrentIndex(zelle);
                    // Reads row 0 directly, the row of the cell being edited, so the result does
                    // not depend on where the dataset stands.
                    const QVariant vorher = ds->valueAt(0, *feld);
                    dialogs.messages.clear();
                    grid->edit(zelle);
                    // the cell's editor: a line edit, or the edit of a pick list
                    QWidget *offen = grid->indexWidget(zelle) ? grid->indexWidget(zelle) : QApplication::focusWidget();
                    // Depending on the column, the open editor is a plain edit or a combo box. For
                    // a box its inner edit is used; lineEdit() is null for a box that is not
                    // editable, and the assertion below then names the column.
                    auto *editor = qobject_cast<QLineEdit *>(offen);
                    if (auto *box = qobject_cast<QComboBox *>(offen))
                        editor = box->lineEdit();
                    // Ends the walk of this window's grids, because the steps after it would use a
                    // null pointer.
                    ASSERT_NE(editor, nullptr) << w->Ort().toStdString();
                    editor->selectAll();
                    editor->insert(f.text);
                    QTest::keyClick(editor, Qt::Key_Tab);
                    // The message has to name the title the clerk sees above the column. Where the
                    // title is blank, the caption from the declaration is expected.
                    Erwarte_Abgelehnt(grid->objectName() + QLatin1Char(' ') + w->Ort(),
                                      titel.trimmed().isEmpty() ? w->Beschriftung : titel, f);
                    EXPECT_EQ(ds->valueAt(0, *feld), vorher) << w->Ort().toStdString();
                }
                // Drops the edit left open by the refused inputs, so the next column starts from
                // the stored row.
                ds->cancel();
                s.erreicht.insert(w->Ort());
            }
        }
    }

    // The controls and grids of a window, every tab of the tab widgets in it
    // shown in turn.
    void Seiten_Gehen(QWidget *wurzel, Strasse &felder, Strasse &gitter)
    {
        // Walks the window as it stands first. That already covers the tab in front of each tab
        // widget, which is why the loop below leaves that one out.
        Steuerelemente_Gehen(wurzel, felder);
        Gitter_Gehen(wurzel, gitter);
        for (QTabWidget *tabs : wurzel->findChildren<QTabWidget *>()) {
            if (!tabs->isVisible())
                continue;
            // Kept for two uses: to skip the tab already walked and to put it back in front
            // afterwards, so that the caller finds the window as it left it.
            const int vorher = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == vorher || !tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                    continue;
                // The tab has to be in front before its controls are visible; otherwise both walks
                // would pass over everything on it.
                tabs->setCurrentIndex(i);
                Steuerelemente_Gehen(tabs->widget(i), felder);
                Gitter_Gehen(tabs->widget(i), gitter);
            }
            tabs->setCurrentIndex(vorher);
        }
    }

    // Holds the modules for the whole test. dm below is a plain pointer taken from it and owns
    // nothing.
    std::unique_ptr<test::Vertragsmodule> programm;
    TDM_Datenbanken *dm = nullptr;
};

} // namespace

TEST_F(Wertebereichsstrassen, EveryDeclaredFieldIsRefusedOnEveryRoadThatWritesIt)
{
    // The state of all later comparisons; it is read before any window or transaction touches the
    // file.
    const test::Tabellenstand vorher = test::Tabellenstand::Lesen(path());
    std::vector<Strasse> strassen;

    // --- any dataset over the field's column (lists, imports, the field
    //     logic's own writes): a new row of the table
    {
        Strasse s {QStringLiteral("Datenmenge"), {}};
        // All rows of this block live in this transaction, which is rolled back at its end.
        fb::Transaction t(dm->IBDatabase_Quendra);
        QMap<QString, std::shared_ptr<data::Query>> mengen;
        data::UpdateSQL schreiben;
        for (const Wertebereiche::Feld &w : Wertebereiche::Felder()) {
            SCOPED_TRACE(w.Ort().toStdString());
            // A reference into the map, so the query created below is stored there and serves the
            // other fields of the same table.
            std::shared_ptr<data::Query> &q = mengen[w.Tabelle];
            // The condition 1 = 0 returns no rows but all columns with their types and lengths.
            // append() then opens a new row whose fields are empty, which gives the values
            // something to be written into without a stored record.
            if (!q) {
                q = std::make_shared<data::Query>(dm->IBDatabase_Quendra, &t);
                q->sql().setText(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(w.Tabelle));
                q->setUpdateObject(&schreiben);
                q->open();
                q->append();
            }
            data::Field *feld = q->findField(w.Spalte);
            ASSERT_NE(feld, nullptr) << "die Spalte fehlt im Schema";
            for (const Falsch &f : Falsche_Eingaben(w.Wertart, feld->size())) {
                // setValue() has to throw, so ADD_FAILURE() is reached only if the value was
                // accepted.
                try {
                    feld->setValue(f.wert);
                    ADD_FAILURE() << "genommen: " << f.text.left(20).toStdString();
                } catch (const Feldfehler &e) {
                    // The message must begin with this sentence and the declared caption. A
                    // dataset has no control or column title, so here the caption can come from
                    // nowhere else.
                    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Das Feld \"%1\" kann den Wert nicht "
                                                                      "aufnehmen: ")
                                                           .arg(w.Beschriftung)))
                        << e.message().toStdString();
                    EXPECT_TRUE(e.message().contains(f.grund)) << e.message().toStdString();
                }
                // The field was empty in the new row, so it has to be empty still; a value written
                // before the check would be found here.
                EXPECT_TRUE(feld->isNull());
            }
            s.erreicht.insert(w.Ort());
        }
        // The open rows are dropped before their transaction ends, so that no query is left
        // editing on a transaction rolled back.
        for (auto &q : mengen)
            q->cancel();
        t.rollback();
        strassen.push_back(s);
    }

    // --- the entry window, every page of a contract of each object type,
    //     with its grids; then the dialogs of the buildings and the land
    {
        // Controls of the entry window and of the dialogs are counted apart, while the grids of
        // both go into one set.
        Strasse fenster {QStringLiteral("Eingabefenster"), {}};
        Strasse gitter {QStringLiteral("Gitter"), {}};
        Strasse dialoge {QStringLiteral("Dialoge"), {}};
        // a contract of each kind of pages: building land, developing land,
        // agricultural land, a built-up plot, a hereditary building right
        // with buildings, a flat, a flat on a hereditary building right
        const QSet<int> arten = {2, 3, 4, 6, 9, 13, 15};
        for (const int id : test::Vertraege(vorher, true)) {
            if (!arten.contains(scalar(QStringLiteral("SELECT ART FROM VERTRAGSDATEN WHERE ID = %1").arg(id)).toInt()))
                continue;
            SCOPED_TRACE(id);
            // A new window for each contract; the one before was discarded and deleted at the end
            // of the loop.
            auto *f = dynamic_cast<TForm_erfunb *>(programm->anbindung.Erfassung(true));
            ASSERT_NE(f, nullptr);
            f->Vertrag_Bearbeiten(id);
            // The tabs shown differ with the object type, so hidden ones are left out. The whole
            // window is walked for each page, but just the controls of the page in front are
            // visible.
            for (int seite = 0; seite < f->PageControl->count(); ++seite) {
                if (!f->PageControl->isTabVisible(seite))
                    continue;
                f->PageControl->setCurrentIndex(seite);
                Seiten_Gehen(f, fenster, gitter);
            }
            const int art = dm->IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ART")).asInteger();
            // The dialogs are created while the contract is open, since they show the datasets of
            // that contract.
            std::vector<std::unique_ptr<QWidget>> fensterliste;
            fensterliste.push_back(std::make_unique<TForm_Bodenwert>(dm->Dienste()));
            fensterliste.push_back(std::make_unique<TForm_Grundbuch>(dm->Dienste()));
            fensterliste.push_back(std::make_unique<TForm_UBBL_Besonderheiten>(dm->Dienste()));
            fensterliste.push_back(std::make_unique<TForm_NutzungBoden>(dm->Dienste()));
            // The dialogs for buildings need a current building, so they are left out for
            // contracts without one.
            if (DM_Gebaeude && DM_Gebaeude->IBQuery_Gebaeude()->isActive()
                && !DM_Gebaeude->IBQuery_Gebaeude()->isEmpty()) {
                fensterliste.push_back(std::make_unique<TForm_Ertraege>(dm->Dienste()));
                fensterliste.push_back(std::make_unique<TForm_Mieteinheit>(dm->Dienste()));
                fensterliste.push_back(std::make_unique<TForm_Gebaeudewert>(dm->Dienste(), 0.0, 1));
                fensterliste.push_back(std::make_unique<TForm_Baunebenkosten>(dm->Dienste()));
                fensterliste.push_back(std::make_unique<TForm_Bruttorauminhalt>());
                auto aussen = std::make_unique<TForm_Aussenanlagen>();
                // Tells the dialog which field holds the kind; it is set before the dialog is
                // shown.
                aussen->Art_Feld = QStringLiteral("AAN_ART");
                fensterliste.push_back(std::move(aussen));
            }
            for (auto &d : fensterliste) {
                SCOPED_TRACE(d->objectName().toStdString() + " " + std::to_string(art));
                d->show();
                // A dialog has to be on screen at this point, because the walks skip controls that
                // are not visible.
                Seiten_Gehen(d.get(), dialoge, gitter);
                d->hide();
            }
            // The dialogs go before the contract is closed, so that none is still attached to its
            // datasets.
            fensterliste.clear();
            // nothing of it is stored: the clerk discards the contract
            dialogs.messages.clear();
            // Answers the question that the cancel button asks; the messages of the walk are
            // cleared first.
            dialogs.answers = {ModalResult::Yes};
            f->Button_Cancel1Click();
            // No event loop runs between two contracts, so deletions requested with deleteLater()
            // would wait. This carries them out before the next window is created.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // An answer not used up here would otherwise reply to a later question.
            dialogs.answers.clear();
        }
        strassen.push_back(fenster);
        strassen.push_back(gitter);
        strassen.push_back(dialoge);
    }

    // --- the graphics system's answer: the address, the land register, a
    //     parcel and a picture of the open contract
    {
        Strasse s {QStringLiteral("Grafiksystem"), {}};
        const int id = test::Vertraege(vorher, true).front();
        // The answer of the graphics system is written into the datasets of an open contract, so
        // one has to be loaded before the pointers below are handed over.
        ASSERT_TRUE(dm->Open_Vertragsdaten(id, false));
        TGrafik_Vertrag v;
        // The structure gets plain pointers; the datasets stay in the ownership of dm and have to
        // outlive each TXMLIP_Grafik made from it.
        v.Vertragsdaten = dm->IBQuery_Vertragsdaten.get();
        v.Land = dm->IBQuery_UnbebautesBaureifesLand.get();
        v.Grundbuch = dm->IBQuery_Grundbuch.get();
        v.Flurstueck = dm->IBQuery_Flurstueck.get();
        v.Ext_Objekte = dm->IBQuery_ZUS_OBJEKTE.get();
        // (where each element of the answer goes)
        const std::pair<const char *, const char *> elemente[] = {
            {"VERTRAGSDATEN.GR_POSTLEITZAHL", "<grundstuecksdaten><plz>%1</plz></grundstuecksdaten>"},
            {"VERTRAGSDATEN.GR_ORTSNAME", "<grundstuecksdaten><ort>%1</ort></grundstuecksdaten>"},
            {"VERTRAGSDATEN.GR_STRASSE", "<grundstuecksdaten><strasse>%1</strasse></grundstuecksdaten>"},
            {"VERTRAGSDATEN.GR_HAUSNUMMER", "<grundstuecksdaten><hausnummer>%1</hausnummer></grundstuecksdaten>"},
            {"GRUNDBUCH.GRUNDBUCHBEZIRK",
             "<grundstuecksdaten><grundbuch><bezirk>%1</bezirk></grundbuch></grundstuecksdaten>"},
            {"GRUNDBUCH.GRUNDBUCHBAND",
             "<grundstuecksdaten><grundbuch><band>%1</band></grundbuch></grundstuecksdaten>"},
            {"GRUNDBUCH.GRUNDBUCHBLATT",
             "<grundstuecksdaten><grundbuch><blatt>%1</blatt></grundbuch></grundstuecksdaten>"},
            {"FLURSTUECKE.GEMARKUNG",
             "<grundstuecksdaten><grundbuch><katasterangabe><gemarkung>%1</gemarkung><flur>1</flur>"
             "<flurstueck>1</flurstueck></katasterangabe></grundbuch></grundstuecksdaten>"},
            {"FLURSTUECKE.FLUR", "<grundstuecksdaten><grundbuch><katasterangabe><gemarkung>A</gemarkung><flur>%1</flur>"
                                 "<flurstueck>1</flurstueck></katasterangabe></grundbuch></grundstuecksdaten>"},
            {"FLURSTUECKE.FLURSTUCK_1",
             "<grundstuecksdaten><grundbuch><katasterangabe><gemarkung>A</gemarkung><flur>1</flur>"
             "<flurstueck>%1</flurstueck></katasterangabe></grundbuch></grundstuecksdaten>"},
            {"FLURSTUECKE.FLURSTUCK_2",
             "<grundstuecksdaten><grundbuch><katasterangabe><gemarkung>A</gemarkung><flur>1</flur>"
             "<flurstueck>1/%1</flurstueck></katasterangabe></grundbuch></grundstuecksdaten>"},
            {"FLURSTUECKE.GEMARKUNGSSCHLUESSEL",
             "<grundstuecksdaten><grundbuch><katasterangabe><gemarkung>A</gemarkung><flur>1</flur>"
             "<flurstueck>1</flurstueck><gemarkungsschluessel>%1</gemarkungsschluessel></katasterangabe>"
             "</grundbuch></grundstuecksdaten>"},
            {"FLURSTUECKE.FLAECHE",
             "<grundstuecksdaten><grundbuch><katasterangabe><gemarkung>A</gemarkung><flur>1</flur>"
             "<flurstueck>1</flurstueck><flaeche>%1</flaeche></katasterangabe></grundbuch></grundstuecksdaten>"},
        };
        // Each pattern has one %1, and the other elements of a parcel get harmless values such as
        // "A" and 1. So the refusal can come from the tested element alone. For FLURSTUCK_2 the
        // input stands behind the slash, because a parcel "1/7" is split into its two parts.
        for (const auto &[ort, muster] : elemente) {
            const Wertebereiche::Feld *w = Wertebereiche::Feld_Von(QString::fromLatin1(ort));
            ASSERT_NE(w, nullptr) << ort;
            // There is no field object at hand here, so the length of a text column is read from
            // the schema. The 0 for other kinds is not used by Falsche_Eingaben().
            const int laenge = w->Wertart == Art::Text
                                   ? Eingabegrenzen::Textspalte_Laenge(*dm->IBDatabase_Quendra, w->Tabelle, w->Spalte)
                                   : 0;
            for (const Falsch &f : Falsche_Eingaben(w->Wertart, laenge)) {
                SCOPED_TRACE(std::string(ort) + " <- " + f.text.left(20).toStdString());
                // A new object for each answer, so that Protokoll and Ablehnungen hold the entries
                // of this input alone.
                TXMLIP_Grafik x(v);
                // toHtmlEscaped() keeps characters such as < in an input from changing the
                // structure of the document. The elements and inputs are plain ASCII, so the
                // Latin-1 bytes are the same as in UTF-8.
                const QByteArray antwort =
                    (QStringLiteral("<abfrageergebnis>") + QString::fromLatin1(muster).arg(f.text.toHtmlEscaped())
                     + QStringLiteral("</abfrageergebnis>"))
                        .toLatin1();
                EXPECT_FALSE(x.XMLProcessAbfrageergebnis(antwort));
                // A refused answer must not leave the contract or the parcel changed in memory
                // either, as a later save would store that.
                EXPECT_FALSE(dm->IBQuery_Vertragsdaten->isModified());
                EXPECT_FALSE(dm->IBQuery_Flurstueck->isModified());
                if (f.text.contains(QChar(1))) {
                    // no XML document holds a control character: the answer is unreadable
                    EXPECT_TRUE(x.Protokoll.join(u'\n').contains(QStringLiteral("Fehler bei Datei einlesen")));
                    continue;
                }
                // On this road the refusals are collected in a list and not shown as messages, so
                // the caption and the reason are looked up there.
                const QString ablehnung = x.Ablehnungen.join(u'\n');
                EXPECT_TRUE(ablehnung.contains(QStringLiteral("\"%1\"").arg(w->Beschriftung)))
                    << ablehnung.toStdString();
                EXPECT_TRUE(ablehnung.contains(f.grund)) << ablehnung.toStdString();
            }
            s.erreicht.insert(w->Ort());
        }
        // Gives up the transaction of the contract before closing it, so the file is unchanged for
        // the comparison that follows.
        dm->Rollback_Vertrag();
        dm->Close_Vertragsdaten();
        strassen.push_back(s);
    }

    // nothing of all this reached the database (the import below stores what
    // it takes)
    std::vector<test::Abweichung> gespeichert;
    // Differences that Speichern_Darf() permits are left out; any other row changed by the roads
    // above is reported with its contents.
    for (const test::Abweichung &a : test::Vergleichen(vorher, test::Tabellenstand::Lesen(path())))
        if (!test::Speichern_Darf(a))
            gespeichert.push_back(a);
    EXPECT_TRUE(gespeichert.empty()) << test::Bericht(gespeichert).toStdString();

    // --- the import of an older database: a contract of each kind the
    //     import copies by (building land, agricultural land, a hereditary
    //     building right with buildings, a flat), every declared column of its rows outside its
    //     range, a text with a control character
    {
        Strasse s {QStringLiteral("Altdatenimport"), {}};
        // The older database is an SQLite file in this directory, which is removed together with
        // ordner at the end of the block.
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("alt.db"));
        // the tables and their keys as an older file holds them
        const std::vector<std::pair<QString, QStringList>> tabellen = {
            {QStringLiteral("VERTRAGSDATEN"), {QStringLiteral("ID"), QStringLiteral("ART")}},
            {QStringLiteral("MEMOFELDER"), {QStringLiteral("ID"), QStringLiteral("F_TEXT")}},
            {QStringLiteral("KAEUFER_VERKAUEFER"),
             {QStringLiteral("ID"), QStringLiteral("ID_VERTRAGSDATEN"), QStringLiteral("ART")}},
            {QStringLiteral("KAEUFER_KONTAKT"), {QStringLiteral("ID"), QStringLiteral("ID_KAEUFER_VERKAUEFER")}},
            {QStringLiteral("FREIE_DEFINITION"), {QStringLiteral("ID_VERTRAGSDATEN")}},
            {QStringLiteral("ZUS_OBJEKTE"), {QStringLiteral("ID"), QStringLiteral("ID_VERTRAGSDATEN")}},
            {QStringLiteral("GRUNDBUCH"), {QStringLiteral("ID"), QStringLiteral("ID_VERTRAGSDATEN")}},
            {QStringLiteral("FLURSTUECKE"), {QStringLiteral("ID"), QStringLiteral("ID_GRUNDBUCH")}},
            {QStringLiteral("NUTZUNGEN"), {QStringLiteral("ID"), QStringLiteral("ID_FLURSTUECKE")}},
            {QStringLiteral("BESONDERHEITEN"),
             {QStringLiteral("ID"), QStringLiteral("ID_VERTRAGSDATEN"), QStringLiteral("NUMMER")}},
            {QStringLiteral("ABW_TEILBEREICHE"),
             {QStringLiteral("ID"), QStringLiteral("ID_VERTRAGSDATEN"), QStringLiteral("NUMMER")}},
            {QStringLiteral("VERHAELTNISSE"),
             {QStringLiteral("ID"), QStringLiteral("ID_VERTRAGSDATEN"), QStringLiteral("NUMMER")}},
            {QStringLiteral("UNBEBAURLAND"), {QStringLiteral("ID_VERTRAGSDATEN")}},
            {QStringLiteral("LAGE_FL_SONSTIGE"), {QStringLiteral("ID"), QStringLiteral("ID_VERTRAGSDATEN")}},
            {QStringLiteral("GRDST_ABSCHLAG"),
             {QStringLiteral("ID"), QStringLiteral("ID_VERTRAGSDATEN"), QStringLiteral("NUMMER")}},
            {QStringLiteral("TEILEIGENTUM"), {QStringLiteral("ID_VERTRAGSDATEN")}},
            {QStringLiteral("STELLPLAETZE"), {QStringLiteral("ID"), QStringLiteral("ID_VERTRAGSDATEN")}},
            {QStringLiteral("SONDERNUTZUNG"), {QStringLiteral("ID"), QStringLiteral("ID_VERTRAGSDATEN")}},
            {QStringLiteral("BAUTEILEINRICHTUNG"),
             {QStringLiteral("ID"), QStringLiteral("ID_GEBAEUDE"), QStringLiteral("ID_VERTRAGSDATEN"),
              QStringLiteral("ART")}},
            {QStringLiteral("ERBBAU"), {QStringLiteral("ID"), QStringLiteral("ID_VERTRAGSDATEN")}},
            {QStringLiteral("HEIMFALL"), {QStringLiteral("ID"), QStringLiteral("ID_VERTRAGSDATEN")}},
            {QStringLiteral("GEBAEUDE"), {QStringLiteral("ID"), QStringLiteral("ID_VERTRAGSDATEN")}},
            {QStringLiteral("MIETEINHEITEN"),
             {QStringLiteral("ID"), QStringLiteral("ID_GEBAEUDE"), QStringLiteral("NUTZUNG_PRIVAT")}},
            {QStringLiteral("AUSSENANLAGEN"), {QStringLiteral("ID"), QStringLiteral("ID_VERTRAGSDATEN")}},
            {QStringLiteral("SACHWERT"), {QStringLiteral("ID_VERTRAGSDATEN")}},
        };
        // the value no field of the kind takes, as SQL of the older file
        const auto falsch = [](const Wertebereiche::Feld &w) -> QString {
            // Returns SQL text. Texts get the control character through char(1); their first entry
            // in Falsche_Eingaben() would be no use, since with length 0 it is a single 7, which a
            // column can take. The other kinds use the first entry, for example 101 for a
            // percentage and 9999 for a year.
            switch (w.Wertart) {
            case Art::Text: return QStringLiteral("'Neu' || char(1) || 'dorf'");
            case Art::Datum: return QStringLiteral("'1899-12-31'");
            default: return Falsche_Eingaben(w.Wertart, 0).front().text;
            }
        };
        odbc::Verbindung alt;
        alt.Verbinden(QStringLiteral("DRIVER=SQLite3;Database=") + odbc::Verbindungswert(datei));
        // Builds each table from its keys and from the declared columns that are not keys, so a
        // field added to the declaration gets into the older file without a change here.
        for (const auto &[tabelle, schluessel] : tabellen) {
            QStringList spalten;
            for (const QString &k : schluessel)
                spalten << k + (k == QLatin1String("F_TEXT") ? QStringLiteral(" TEXT") : QStringLiteral(" INTEGER"));
            // Columns already listed as keys are skipped, because a repeated name would make
            // CREATE TABLE fail. Counts and years become INTEGER, and the remaining numbers
            // DOUBLE.
            for (const Wertebereiche::Feld &w : Wertebereiche::Felder())
                if (w.Tabelle == tabelle && !schluessel.contains(w.Spalte))
                    spalten << w.Spalte
                                   + (w.Wertart == Art::Text    ? QStringLiteral(" VARCHAR(200)")
                                      : w.Wertart == Art::Datum ? QStringLiteral(" DATE")
                                      : w.Wertart == Art::Anzahl || w.Wertart == Art::Jahr
                                              || w.Wertart == Art::Registerjahr || w.Wertart == Art::Ablaufjahr
                                          ? QStringLiteral(" INTEGER")
                                          : QStringLiteral(" DOUBLE"));
            alt.Abfrage(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabelle, spalten.join(QStringLiteral(", "))));
        }
        // one contract of each kind, one row of each table; its number and
        // year good where the import needs them to know the contract
        int naechste = 100;
        for (const int art : {2, 4, 9, 13}) {
            // For the first contract, of type 2, this gives contract 101, building 102, land
            // register 103 and parcel 104. The numbers are fixed before any row is written, so all
            // tables can refer to them.
            const int v = ++naechste;
            const int gebaeude = ++naechste, grundbuch = ++naechste, flurstueck = ++naechste;
            for (const auto &[tabelle, schluessel] : tabellen) {
                QStringList spalten, werte;
                for (const QString &k : schluessel) {
                    spalten << k;
                    // Own keys and references get the same number, which links the rows: ID of
                    // GEBAEUDE and ID_GEBAEUDE elsewhere are both 102 for the first contract. ART
                    // of the contract is its object type, while ART, NUMMER and NUTZUNG_PRIVAT in
                    // other tables are 1. Other numeric keys get a fresh number from the counter.
                    werte << (k == QLatin1String("ID_VERTRAGSDATEN")
                                      || (tabelle == QLatin1String("VERTRAGSDATEN") && k == QLatin1String("ID"))
                                  ? QString::number(v)
                              : k == QLatin1String("ID_GEBAEUDE")
                                      || (tabelle == QLatin1String("GEBAEUDE") && k == QLatin1String("ID"))
                                  ? QString::number(gebaeude)
                              : k == QLatin1String("ID_GRUNDBUCH")
                                      || (tabelle == QLatin1String("GRUNDBUCH") && k == QLatin1String("ID"))
                                  ? QString::number(grundbuch)
                              : k == QLatin1String("ID_FLURSTUECKE")
                                      || (tabelle == QLatin1String("FLURSTUECKE") && k == QLatin1String("ID"))
                                  ? QString::number(flurstueck)
                              : k == QLatin1String("ART") && tabelle == QLatin1String("VERTRAGSDATEN")
                                  ? QString::number(art)
                              : k == QLatin1String("ART") || k == QLatin1String("NUMMER")
                                      || k == QLatin1String("NUTZUNG_PRIVAT")
                                  ? QStringLiteral("1")
                              : k == QLatin1String("F_TEXT") ? QStringLiteral("''")
                                                             : QString::number(++naechste));
                }
                for (const Wertebereiche::Feld &w : Wertebereiche::Felder()) {
                    if (w.Tabelle != tabelle || schluessel.contains(w.Spalte))
                        continue;
                    spalten << w.Spalte;
                    // Contract 101 gets the number '9101' of the year 2015. Both are valid and
                    // differ per contract through the key, so the import can recognise each
                    // contract; the other declared columns get a value to be refused.
                    werte << (w.Spalte == QLatin1String("REG_NR_STR") ? QStringLiteral("'9%1'").arg(v)
                              : w.Spalte == QLatin1String("REG_JAHR") ? QStringLiteral("2015")
                                                                      : falsch(w));
                }
                alt.Abfrage(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(tabelle, spalten.join(QStringLiteral(", ")), werte.join(QStringLiteral(", "))));
            }
        }
        // Closes this connection before the import opens the same file through its own.
        alt.Trennen();
        // the rows of each table before; a value outside its field's range,
        // as SQL (the example holds none)
        QMap<QString, int> zeilen;
        // Needed after the import to find out which tables received rows at all.
        for (const Wertebereiche::Feld &w : Wertebereiche::Felder())
            zeilen[w.Tabelle] = scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(w.Tabelle)).toInt();
        // The counterpart of falsch for the target database: a condition that is true for a stored
        // value outside the range. Where there is no upper limit the largest value is infinite and
        // cannot be written as SQL, so the lower limit is tested alone. For a percentage, which
        // goes from 0 to 100, the condition is (c < 0 OR c > 100).
        const auto ausserhalb = [](const Wertebereiche::Feld &w) {
            const QString c = w.Spalte;
            switch (w.Wertart) {
            case Art::Text: return QStringLiteral("POSITION(ASCII_CHAR(1) IN %1) > 0").arg(c);
            case Art::Datum: return QStringLiteral("%1 < '1900-01-01'").arg(c);
            case Art::Kaufpreis: return QStringLiteral("%1 < 0").arg(c);
            default:
                return std::isinf(Wertebereiche::Groesster_Wert(w.Wertart))
                           ? QStringLiteral("%1 < %2").arg(c).arg(Wertebereiche::Kleinster_Wert(w.Wertart))
                           : QStringLiteral("(%1 < %2 OR %1 > %3)")
                                 .arg(c)
                                 .arg(Wertebereiche::Kleinster_Wert(w.Wertart))
                                 .arg(Wertebereiche::Groesster_Wert(w.Wertart));
            }
        };
        TDM_Old_DB_Import import(dm->Dienste().Datenbank, dm->Dienste().Anmeldung, dm->Dienste().Vertrag);
        import.Treiber = QStringLiteral("SQLite3");
        import.Dateiattribut = QStringLiteral("Database");
        // Driver and file attribute are set before this call because they decide how the
        // connection is opened; here they lead it to the SQLite file.
        ASSERT_TRUE(import.Open_Datenbank(datei));
        QStringList protokoll;
        // Kopiere_Vertrag() works on the contract that Gehe_Zu() has moved to, so the two calls
        // belong together in this order. The log of each contract is appended to one list.
        for (int i = 0; i < import.Anzahl(); ++i) {
            import.Gehe_Zu(i);
            QStringList p;
            import.Kopiere_Vertrag(p, false, QString());
            protokoll << p;
        }
        import.Close_Datenbank();
        const QString text = protokoll.join(u'\n');
        // A refused field must cost the contract that field and nothing more: no log line may
        // contain "Fehler". The refusals themselves read "kann den Wert nicht aufnehmen" and do
        // not match this search.
        EXPECT_EQ(protokoll.filter(QStringLiteral("Fehler")), QStringList {}) << text.toStdString();
        // Register number and year were given valid values above, so no refusal is expected for
        // them. Tables whose row count did not change are passed over without counting as reached.
        for (const Wertebereiche::Feld &w : Wertebereiche::Felder()) {
            if (w.Spalte == QLatin1String("REG_NR_STR") || w.Spalte == QLatin1String("REG_JAHR"))
                continue;
            // a table the import wrote rows into: the field named, its value not stored
            if (scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(w.Tabelle)).toInt() == zeilen.value(w.Tabelle))
                continue;
            SCOPED_TRACE(w.Ort().toStdString());
            EXPECT_TRUE(
                text.contains(QStringLiteral("Das Feld \"%1\" kann den Wert nicht aufnehmen").arg(w.Beschriftung)))
                << text.toStdString();
            // The row is there but its value has to be missing; a row with the refused value would
            // satisfy the condition and be counted.
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(w.Tabelle, ausserhalb(w))).toInt(),
                      0);
            s.erreicht.insert(w.Ort());
        }
        strassen.push_back(s);
    }

    // --- the standard land value list: the single view of a new row in its
    //     window, then its import, a row with one field outside its range
    {
        const auto liste = [&] { return scalar(QStringLiteral("SELECT COUNT(*) FROM N_BODENRICHTWERTE")).toInt(); };
        // The count before the window and the import; both have to leave it unchanged.
        const int zeilen = liste();
        Strasse fenster {QStringLiteral("Bodenrichtwertliste"), {}};
        // The right to change the lookup lists is set before the window is created.
        dm->Recht_Change_Nachschlag = true;
        TDM_Nachschlagelisten_ubbl ubbl(dm);
        {
            TForm_Bodenrichtwerte f(dm->Dienste(), ubbl);
            f.show();
            // Uses the navigator's own button, found by its object name, so the new row is made
            // the way the clerk makes it.
            f.DBNavigator_Liste->findChild<QToolButton *>(QStringLiteral("Einfuegen"))->click();
            // the row's key, which a post of the list needs
            ubbl.cdsBRWListe->fieldByName(QStringLiteral("ZONE")).setAsString(QStringLiteral("T9"));
            ubbl.cdsBRWListe->fieldByName(QStringLiteral("STICHTAG")).setAsInteger(44196);
            // Controls and grids go into the same set, since the window is one road.
            Seiten_Gehen(&f, fenster, fenster);
            // Leaves the window without accepting it, so the new row must not end up in the list.
            // The row count checked below would show it.
            f.reject();
        }
        strassen.push_back(fenster);

        // the source's column of each field (the import's outside names)
        static const QMap<QString, QString> quellen = {
            {QStringLiteral("ZONE"), QStringLiteral("f_BRW_NR")},
            {QStringLiteral("WERT"), QStringLiteral("f_WERT")},
            {QStringLiteral("BAUW_VOLLGESCHOSSE"), QStringLiteral("f_VOLLGESCH")},
            {QStringLiteral("MASS_FAKT"), QStringLiteral("f_MASS1FAKT")},
            {QStringLiteral("MASS_FAKT_2"), QStringLiteral("f_MASS2FAKT")},
            {QStringLiteral("FLAECHE"), QStringLiteral("f_FLAECHE")},
            {QStringLiteral("TIEFE"), QStringLiteral("f_TIEFE")},
            {QStringLiteral("BREITE"), QStringLiteral("f_BREITE")},
            {QStringLiteral("WERTZAHL"), QStringLiteral("f_WERTZAHL")},
            {QStringLiteral("BEITRAEGE"), QStringLiteral("f_BEITRAEGE")},
            {QStringLiteral("SONSTIGE"), QStringLiteral("f_SONSTIGE")},
            {QStringLiteral("GEMARKUNGSSCHLUESSEL"), QStringLiteral("f_GEMSCHL")},
            {QStringLiteral("HAENGIGKEIT"), QStringLiteral("f_HAENGIGKEIT")},
            {QStringLiteral("GUETEKLASSE"), QStringLiteral("f_GUETEKLASSE")},
            {QStringLiteral("AUFWUCHS"), QStringLiteral("f_AUFWUCHS")},
            {QStringLiteral("ERSCHLVERHAELTNISSE"), QStringLiteral("f_ERSCHLV")},
            {QStringLiteral("VERFAHRENSGRUND"), QStringLiteral("f_VERFGRUND")},
            {QStringLiteral("LAGEQUALITAET"), QStringLiteral("f_LAGEQUALITAET")},
            {QStringLiteral("BODENPREISINDEX_GEBIET"), QStringLiteral("f_BPI_GEBIET")},
            {QStringLiteral("GEBIETSGLIEDERUNG"), QStringLiteral("f_GEBIETSGLIEDERUNG")},
        };
        Strasse import {QStringLiteral("Bodenrichtwertimport"), {}};
        for (const Wertebereiche::Feld &w : Wertebereiche::Felder()) {
            // Fields with no column in the source table cannot arrive by this import, so they are
            // left to the window above.
            if (w.Tabelle != QLatin1String("N_BODENRICHTWERTE") || !quellen.contains(w.Spalte))
                continue;
            const int laenge = w.Wertart == Art::Text
                                   ? Eingabegrenzen::Textspalte_Laenge(*dm->IBDatabase_Quendra, w.Tabelle, w.Spalte)
                                   : 0;
            for (const Falsch &f : Falsche_Eingaben(w.Wertart, laenge)) {
                SCOPED_TRACE((w.Ort() + QStringLiteral(" <- ") + f.text.left(20)).toStdString());
                richtwert::Richtwertquelle q;
                // Column names and the cells of a row belong together by position. The basic row,
                // zone T1 with a date, is complete in itself, so a refusal can come from the added
                // cell alone.
                q.Spalten = QStringList {QStringLiteral("f_BRW_NR"), QStringLiteral("f_STICHTAG")};
                q.Zeilen = {{QStringLiteral("T1"), QStringLiteral("31.12.2020")}};
                // The zone is already the first column. Its bad value replaces T1 there, as adding
                // the column again would give the source two columns of the same name.
                if (w.Spalte == QLatin1String("ZONE")) {
                    q.Zeilen[0][0] = f.wert;
                } else {
                    q.Spalten << quellen.value(w.Spalte);
                    q.Zeilen[0] << f.wert;
                }
                richtwert::Richtwertimport imp(dm->Dienste().Datenbank);
                try {
                    // The import has to throw; the line after it runs only if the value was taken.
                    imp.Importiere_BRW(q, false);
                    ADD_FAILURE() << "genommen";
                } catch (const richtwert::Importfehler &e) {
                    const QString text = e.text();
                    EXPECT_TRUE(text.startsWith(
                        QStringLiteral("Das Feld \"%1\" kann den Wert nicht aufnehmen: ").arg(w.Beschriftung)))
                        << text.toStdString();
                    EXPECT_TRUE(text.contains(f.grund)) << text.toStdString();
                }
                // Checked after each input, so a row left behind by an import that broke off is
                // traced to the input that caused it.
                EXPECT_EQ(liste(), zeilen);
            }
            import.erreicht.insert(w.Ort());
        }
        strassen.push_back(import);
        EXPECT_EQ(liste(), zeilen);
    }

    // every declared field was walked on a road of the clerk or of an
    // outside program, but those the program derives alone
    static const QSet<QString> nur_abgeleitet = {};
    QStringList nirgends;
    // Looks for declared fields that no road has reached, for example a new one that is not on any
    // window. The list of exceptions is empty at present, so every field needs a road.
    for (const Wertebereiche::Feld &w : Wertebereiche::Felder()) {
        bool gegangen = nur_abgeleitet.contains(w.Ort());
        // The first road takes its fields from the declaration itself and so reaches all of them.
        // Counting it would make this check pass whatever the windows and imports cover.
        for (const Strasse &s : strassen)
            if (s.name != QLatin1String("Datenmenge") && s.erreicht.contains(w.Ort()))
                gegangen = true;
        if (!gegangen)
            nirgends << w.Ort();
    }
    EXPECT_TRUE(nirgends.isEmpty()) << nirgends.join(u' ').toStdString();
    // Prints how many fields each road reached, which shows a road that has shrunk while another
    // still covers its fields.
    for (const Strasse &s : strassen)
        std::cout << s.name.toStdString() << ": " << s.erreicht.size() << " Felder\n";
}

// The parcel grid: after a refused area, the clerk's later edits of the row
// (another area, the Flur, the parcel number) are taken, and the navigator's
// post stores them; the refusal named the column by its title.
TEST_F(Wertebereichsstrassen, TheParcelGridKeepsTheOtherEditsOfARowAfterARefusedCell)
{
    const test::Tabellenstand vorher = test::Tabellenstand::Lesen(path());
    int id = 0;
    // Takes the first contract with at least one parcel, since the cells below are edited in row 0
    // of the grid.
    for (const int v : test::Vertraege(vorher, true))
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM FLURSTUECKE F JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH "
                                  "WHERE G.ID_VERTRAGSDATEN = %1")
                       .arg(v))
                .toInt()
            > 0) {
            id = v;
            break;
        }
    ASSERT_GT(id, 0);
    auto *f = dynamic_cast<TForm_erfunb *>(programm->anbindung.Erfassung(true));
    ASSERT_NE(f, nullptr);
    f->Vertrag_Bearbeiten(id);
    // Finds the page by the grid it contains and not by its number, so that moving pages around
    // does not break the test.
    for (int seite = 0; seite < f->PageControl->count(); ++seite)
        if (f->PageControl->widget(seite)->isAncestorOf(f->GD_Grid_Kataster))
            f->PageControl->setCurrentIndex(seite);
    data::DBTableView *grid = f->GD_Grid_Kataster;
    ASSERT_TRUE(grid->isVisible());
    data::DataSet &fs = *grid->dataModel()->dataSet();
    // Returns -1 for a column the grid does not have. The cell index is then invalid, no editor
    // opens, and the assertion in zelle_tippen names the field.
    const auto spalte = [&](const char *feld) {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->dataModel()->columnFieldName(c) == QLatin1String(feld))
                return c;
        return -1;
    };
    // Opens the editor of a cell in row 0, types over its contents and leaves it with Tab. The
    // edit of the row as a whole is not posted here, so several calls add up in the same row.
    const auto zelle_tippen = [&](const char *feld, const QString &text) {
        const QModelIndex zelle = grid->model()->index(0, spalte(feld));
        QApplication::setActiveWindow(grid->window());
        grid->setFocus();
        grid->setCurrentIndex(zelle);
        grid->edit(zelle);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << feld;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
    };
    dialogs.messages.clear();
    zelle_tippen("FLAECHE", QStringLiteral("-851"));
    // Compares the complete list, so there has to be exactly one message. A second one for the
    // same cell would fail the test too.
    ASSERT_EQ(dialogs.texts(), QStringList {QStringLiteral("Das Feld \"Fläche [m²]\" kann den Wert nicht aufnehmen: "
                                                           "eine Fläche ist nie negativ.")});
    // Cleared so that the check after the three edits sees just the messages they cause.
    dialogs.messages.clear();
    // The refused cell comes first again, now with a valid value, followed by two others. If the
    // refusal had cancelled the edit of the row or blocked it, one of these would be lost or would
    // bring up a message.
    zelle_tippen("FLAECHE", QStringLiteral("900"));
    zelle_tippen("FLUR", QStringLiteral("23"));
    zelle_tippen("FLURSTUCK_1", QStringLiteral("777"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    f->GD_Nav_Kataster->button(data::DBNavigator::Post)->click();
    // The post has to have gone through; a row still in edit would mean that the -851 was holding
    // it up.
    EXPECT_FALSE(fs.isEditing());
    // Returns to the first row, the one edited, before its fields are read.
    fs.first();
    EXPECT_DOUBLE_EQ(fs.fieldByName(QStringLiteral("FLAECHE")).asFloat(), 900);
    EXPECT_EQ(fs.fieldByName(QStringLiteral("FLUR")).asString(), QStringLiteral("23"));
    EXPECT_EQ(fs.fieldByName(QStringLiteral("FLURSTUCK_1")).asString(), QStringLiteral("777"));
    // The contract is discarded after the check, with Yes as the answer to the question, and the
    // window is then deleted as in the walk above.
    dialogs.answers = {ModalResult::Yes};
    f->Button_Cancel1Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
