// The commands of the entry window on the whole open contract.

#include "contract/ui/tform_erfunb_befehle.h"

#include "contract/ui/tform_arrondierung.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_externe_objekte.h"
#include "contract/ui/tform_objektart_objekt.h"
#include "contract/ui/tform_objektart_vergleichswert.h"
#include "contract/ui/tform_vertrag_kopieren.h"
#include "contract/vertragskopie.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/neuberechnungsbilanz.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/query.h"
#include "platform/data/types.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace qz::contract {

namespace {

// Runs the entry window's commands on the open contract: check, recalculation, form letters and
// copy. Befehle_Anbinden connects the buttons to the handlers through befehleTun, which turns
// exceptions into an error box, so the handlers let errors pass upwards. Recalculation, letters
// and copy save or commit the contract first, because what follows works on the stored record. The
// recalculation itself comes from a hook in Befehle() that must be filled before the click,
// otherwise the user is told that the function is not available. Independently of the buttons,
// Speicherprotokoll_Zeigen gathers the notes of saves in one modeless window held by a static
// QPointer.
int befehleArt(TForm_erfunb &f)
{
    data::Query &v = f.Dienste().Vertrag.Vertragsdaten();
    // A closed contract query yields 0 instead of a field access on an inactive dataset.
    return v.isActive() ? v.fieldByName(QStringLiteral("ART")).asInteger() : 0;
}

void befehleNichtVerfuegbar()
{
    qz::Funktion_Nicht_Verfuegbar();
}

// The protocol of a recalculation: the lines in a memo with scroll bar.
void befehleProtokoll(QWidget *besitzer, const QStringList &zeilen)
{
    TForm_StdDlg d(besitzer);
    d.setWindowTitle(QStringLiteral("Verträge"));
    auto *memo = new QPlainTextEdit(zeilen.join(QLatin1Char('\n')), &d);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Index 0 puts the memo above the button row and stretch 1 gives it the spare height. The cast
    // relies on TForm_StdDlg having a box layout.
    static_cast<QBoxLayout *>(d.layout())->insertWidget(0, memo, 1);
    d.Button_Cancel->hide();
    d.resize(520, 400);
    d.exec();
}

// Returned by reference so that Speicherprotokoll_Zeigen can store a new window in it. The
// QPointer turns null by itself when the window is destroyed, which is how the next save knows
// that it must build another one.
QPointer<TForm_StdDlg> &befehleSpeicherfenster()
{
    static QPointer<TForm_StdDlg> f;
    return f;
}

// Runs a command; an error is shown as the window shows its errors.
void befehleTun(const std::function<void()> &befehl)
{
    QString fehler;
    try {
        befehl();
        return;
    } catch (const data::Abort &) {
        // An Abort ends the command silently. This handler has to stay before the broader ones,
        // since handlers are tried in order.
        return;
    } catch (const Exception &e) {
        fehler = e.message();
    } catch (const std::exception &e) {
        fehler = QString::fromLocal8Bit(e.what());
    }
    // Reached only after an error: success and Abort have already returned. The box opens outside
    // the catch blocks, so its event loop does not run while an exception is still being handled.
    MessageDlg(fehler, MessageType::Error, DialogButton::Ok);
}

} // namespace

Erfassungsbefehle &Befehle()
{
    // Both hooks start as empty std::function objects, and calling an empty one throws, so callers
    // test them first.
    static Erfassungsbefehle b;
    return b;
}

void BtnPlausiClick(TForm_erfunb &Fenster)
{
    qz::Vertragssitzung &vertrag = Fenster.Dienste().Vertrag;
    vertrag.Plausi_Pruefung(vertrag.Offene_Vertrags_ID());
}

void BitBtnNeuberechnungClick(TForm_erfunb &Fenster)
{
    TDM_Datenbanken &dm = Fenster.Datenbanken();
    if (dm.Get_Read_Only())
        return;
    if (!Befehle().Neuberechnung) {
        befehleNichtVerfuegbar();
        return;
    }
    // The module lives until the handler ends, because its result flags and Ursache are read after
    // the run. The object type is tested before the question, so the user is not asked to save for
    // a calculation that cannot be made.
    std::unique_ptr<Vertragsneuberechnung> modul = Befehle().Neuberechnung(&Fenster, dm.Offene_Vertrags_ID());
    if (!modul->Objektart_Berechenbar(befehleArt(Fenster))) {
        MessageDlg(QStringLiteral("Dem Vertrag zugeordneten Objekart ist derzeit keine Berechnungsroutine hinterlegt."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    if (MessageDlg(QStringLiteral("Bitte beachten Sie, dass die erfassten Werte durch die Neuberechnung überschrieben "
                                  "werden.\r\n\r\nSoll der Vertrag nun gespeichert werden und die Neuberechnung "
                                  "durchgeführt werden?"),
                   MessageType::Information, DialogButton::Yes | DialogButton::No)
        != ModalResult::Yes)
        return;
    // Saving comes before the run and is not undone by it: a user who then leaves the options
    // dialog without OK still has a saved contract.
    dm.Save_Vertrag();
    QStringList meldungen;
    QStringList protokoll;
    Neuberechnungsbilanz bilanz;
    if (modul->Neuberechnung_Vertrag(meldungen)) {
        // One run counts either as Belassen or as Berechnet, and Geaendert is counted on top. A
        // run that kept some values and changed others gives Belassen 1, Berechnet 0, Geaendert 1;
        // a failed run gives Belassen 1 alone.
        ++(modul->Werte_Belassen() ? bilanz.Belassen : bilanz.Berechnet);
        if (modul->Werte_Geaendert())
            ++bilanz.Geaendert;
    } else if (modul->Abgebrochen())
        bilanz.Abgebrochen = true;
    else {
        // rolled back: the contract keeps every captured value
        ++bilanz.Belassen;
        MessageDlg(QStringLiteral("Die Neuberechnung konnte nicht ordnungsgemäß durchgeführt werden.\r\n\r\nUrsache: ")
                       + modul->Ursache(),
                   MessageType::Error, DialogButton::Ok);
    }
    // A failed run gets here too, so its messages reach the protocol; a cancelled run leaves no
    // protocol.
    if (!modul->Abgebrochen() && !meldungen.isEmpty()) {
        // the contract is open again after the run (unless opening it failed)
        data::Query &v = *dm.IBQuery_Vertragsdaten;
        auto feld = [&v](const char *name) {
            return v.isActive() ? v.fieldByName(QString::fromLatin1(name)).asString() : QString();
        };
        // The plus signs bind tighter than the stream operator, so the heading is a single entry.
        // Two messages therefore give four entries: heading, two notes and a blank line.
        protokoll << QStringLiteral("* ") + feld("REG_NR_STR") + QLatin1Char('/') + feld("REG_JAHR")
                         + QStringLiteral(" *");
        for (const QString &m : meldungen)
            protokoll << QStringLiteral(" - ") + m;
        protokoll << QString();
    }
    MessageDlg(Neuberechnung_Abschlussmeldung(bilanz), MessageType::Information, DialogButton::Ok);
    // the notes, and the errors of a failed run
    if (!protokoll.isEmpty()) {
        if (Befehle().Protokoll_Zeigen)
            Befehle().Protokoll_Zeigen(&Fenster, protokoll);
        else
            befehleProtokoll(&Fenster, protokoll);
    }
}

void Speicherprotokoll_Zeigen(const QString &Vertrag, const QStringList &Zeilen)
{
    QPointer<TForm_StdDlg> &f = befehleSpeicherfenster();
    if (!f) {
        // Without a parent the window does not go away with the entry window. It frees itself on
        // closing through WA_DeleteOnClose, so nothing here deletes it.
        f = new TForm_StdDlg(nullptr);
        f->setObjectName(QStringLiteral("Form_Speicherprotokoll"));
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setWindowTitle(QStringLiteral("Gespeichert: abgeleitete Werte"));
        auto *memo = new QPlainTextEdit(f);
        memo->setObjectName(QStringLiteral("Memo1"));
        memo->setReadOnly(true);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        static_cast<QBoxLayout *>(f->layout())->insertWidget(0, memo, 1);
        f->Button_Cancel->hide();
        QObject::connect(f->Button_OK, &QPushButton::clicked, f.data(), &QWidget::close);
        f->resize(640, 360);
    }
    // Looked up by object name because the window may stem from an earlier save, so the name must
    // match the one set above.
    auto *memo = f->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    QStringList text {
        QStringLiteral("* %1: beim Speichern nicht neu berechnet oder ohne geänderte Eingabe geändert *").arg(Vertrag)};
    for (const QString &z : Zeilen)
        text << QStringLiteral(" - ") + z;
    // Appends instead of replacing, so earlier saves stay readable; the extra line break sets a
    // blank line between two saves.
    memo->appendPlainText(text.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    f->show();
    f->raise();
}

QWidget *Speicherprotokoll_Fenster()
{
    return befehleSpeicherfenster().data();
}

void QZBtnFormbriefeClick(TForm_erfunb &Fenster)
{
    TDM_Datenbanken &dm = Fenster.Datenbanken();
    // A read-only contract skips the required-field check and the save, and its letters are
    // offered at once.
    if (!dm.Get_Read_Only()) {
        Fenster.Pruefe_Mussfelder();
        if (MessageDlg(QStringLiteral("Damit die Formbriefe/Erhebungsbögen ausgegeben werden können, muss der Vertrag "
                                      "gespeichert werden.\r\nSoll der Vertrag nun gespeichert werden?"),
                       MessageType::Information, DialogButton::Yes | DialogButton::No)
            != ModalResult::Yes)
            return;
        dm.Save_Vertrag();
    }
    QPushButton *b = Fenster.QZBtnFormbriefe;
    Fenster.Formbriefe_Aufbauen();
    // popup returns at once, so the letters chosen later run outside befehleTun. Showing the menu
    // also fires aboutToShow, which builds it a second time; that adds no duplicates because
    // Formbriefe_Aufbauen clears it first.
    Fenster.PopupMenuFormbriefe->popup(b->mapToGlobal(QPoint(0, b->height())));
}

void BtnKopierenClick(TForm_erfunb &Fenster)
{
    TDM_Datenbanken &dm = Fenster.Datenbanken();
    const QString verweigert = dm.Bearbeitung_Verweigert(dm.Offene_Vertrags_ID());
    if (!verweigert.isEmpty()) {
        MessageDlg(verweigert, MessageType::Information, DialogButton::Ok);
        return;
    }
    Fenster.Pruefe_Mussfelder();
    TVertragKopierer kopierer(dm.IBDatabase_Quendra);
    kopierer.Benutzer = dm.Benutzer_Name;
    kopierer.GAA_Kennung_Aktiv = dm.GAA_Kennung_Aktiv;
    TForm_Vertrag_Kopieren dialog(&dm, kopierer, &Fenster);
    if (Fenster.Dialog_Zeigen(dialog) != QDialog::Accepted)
        return;
    // The old number and its read-only state are noted before the copy, so that a failed copy can
    // bring the same contract back in the same mode.
    const int alt = dm.Offene_Vertrags_ID();
    const bool nurLesen = dm.Get_Read_Only();
    const QString nummer = dialog.Edit_RegNr->text().trimmed();
    const QString jahr = dialog.Edit_RegJahr->text().trimmed();
    const int kennung = dialog.Get_GAA_Kennung();
    struct Laeuft {
        TDM_Datenbanken &dm;
        TForm_erfunb &f;
        // Runs on each way out, exceptions included, so the buttons do not stay locked. On the
        // normal paths it runs after Vertrag_Anzeigen, which means the contract is opened while
        // Kopieren_Aktiv is still set.
        ~Laeuft()
        {
            dm.Kopieren_Aktiv = false;
            f.Gebe_Knoepfe_Frei();
        }
    } laeuft {dm, Fenster};
    Fenster.Sperre_Knoepfe();
    dm.Commit_Vertrag();
    dm.Kopieren_Aktiv = true;
    dm.Show_Warten(QStringLiteral("Vertrag wird kopiert."));
    // A negative value means that no identifier is to be set; the current one then stays.
    if (kennung >= 0)
        dm.Set_GAA_Kennung(kennung);
    const int neu = kopierer.Kopiere_Vertrag(alt, nummer, kennung, jahr);
    dm.Close_Warten();
    if (neu < 0) {
        MessageDlg(QStringLiteral("Der Vertrag konnte nicht kopiert werden."), MessageType::Information,
                   DialogButton::Ok);
        Fenster.Vertrag_Anzeigen(alt, nurLesen);
        return;
    }
    MessageDlg(QStringLiteral("Der Vertrag wurde erfolgreich kopiert und wird nun geöffnet.\rBitte gehen Sie daher die "
                              "Erfassungsmenüs durch, um ggf. durch manuelle Änderungen entstandene Unplausibilitäten "
                              "zu beheben."),
               MessageType::Information, DialogButton::Ok);
    Fenster.Vertrag_Anzeigen(neu, false);
}

void Befehlsdialoge_Registrieren()
{
    // shown by the entry window, on its central data module
    Dialog_Registrieren(QStringLiteral("TForm_Arrondierung"), [](QWidget *besitzer, int) {
        // With another kind of owner nothing is shown, although Registrierten_Dialog_Zeigen still
        // returns true. The help context passed in is ignored.
        if (auto *f = qobject_cast<TForm_erfunb *>(besitzer)) {
            TForm_Arrondierung d(&f->Datenbanken(), besitzer);
            d.exec();
        }
    });
    Dialog_Registrieren(QStringLiteral("TForm_Externe_Objekte"), [](QWidget *besitzer, int) {
        if (auto *f = qobject_cast<TForm_erfunb *>(besitzer)) {
            TForm_Externe_Objekte d(&f->Datenbanken(), besitzer);
            d.exec();
        }
    });
    Vergleichswertseite_Registrieren();
    Objektseite_Registrieren();
}

void Befehle_Anbinden(TForm_erfunb &Fenster)
{
    TForm_erfunb *f = &Fenster;
    // Wraps a handler into a slot that runs it through befehleTun. Only the window pointer and the
    // function pointer are captured, and with the window as context the connections end when it is
    // destroyed.
    auto tun = [f](void (*befehl)(TForm_erfunb &)) { return [f, befehl] { befehleTun([&] { befehl(*f); }); }; };
    QObject::connect(f->BtnPlausi, &QPushButton::clicked, f, tun(&BtnPlausiClick));
    QObject::connect(f->BitBtnNeuberechnung1, &QPushButton::clicked, f, tun(&BitBtnNeuberechnungClick));
    // A page without a copy button leaves the pointer null, and connecting is skipped.
    if (QPushButton *k = f->Knoepfe_von(Seite::Vertragsdaten).Kopieren)
        QObject::connect(k, &QPushButton::clicked, f, tun(&BtnKopierenClick));
    // the form letters open after the check and the save, not on the click alone
    TQZBitBtn *briefe = f->QZBtnFormbriefe;
    // A button with a menu opens it on the press, before any handler could check or save.
    // Detaching does not delete the menu, which remains a child of the button.
    briefe->setMenu(nullptr);
    QObject::connect(briefe, &QPushButton::clicked, f, tun(&QZBtnFormbriefeClick));
}

} // namespace qz::contract
