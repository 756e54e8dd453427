/*
 * Proposes a file name for the report of one derivation group, lets the clerk change it, then
 * collects the data and writes the workbook. FormShow fills the name field from Eingabe, so the
 * caller has to fill Eingabe before showing the dialog. Every accepting close runs through done(),
 * which hands over to Button_OKClick and closes only when that returns true. The four static
 * functions stand between the dialog and its surroundings; two have a default here, and the two
 * left empty fall back to m_dienste.
 */
#include "landvalues/ui/tform_texterzeugung_brwableitung.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainwindowlink.h"
#include "core/tdbeinstellungen.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"
#include "core/ui/qz_allgemein.h"
#include "core/zieldatei.h"
#include "landvalues/ui/tform_brwableitungmittelwertanpassungauswahl.h"
#include "widgets/forms/ui/tform_progress2.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// Without the module settings the folder is an empty text, and the name is then proposed from
// that.
std::function<QString()> TForm_Texterzeugung_BRWAbleitung::Auswertungsordner = [] {
    TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
    return m ? m->Pfad_Auswertungen : QString();
};

std::function<QString()> TForm_Texterzeugung_BRWAbleitung::Benutzername;

// Stays empty in normal operation; Excel_Oeffnen asks this function first and reads the stored
// setting only when none is set.
std::function<bool()> TForm_Texterzeugung_BRWAbleitung::Excel_Starten;

std::function<void(const QString &)> TForm_Texterzeugung_BRWAbleitung::Dokument_Oeffnen = [](const QString &datei) {
    Zeige_Dokument(datei);
};

QString TForm_Texterzeugung_BRWAbleitung::Benutzer() const
{
    return Benutzername ? Benutzername() : m_dienste.Anmeldung.Benutzer_Name();
}

bool TForm_Texterzeugung_BRWAbleitung::Excel_Oeffnen() const
{
    if (Excel_Starten)
        return Excel_Starten();
    return m_dienste.Datenbank.DB_Einstellungen()->ReadBool(QStringLiteral("DATENANALYSE"),
                                                            QStringLiteral("EXCEL_STARTEN"), true);
}

// Only the reference to the services is kept, so they must outlive the dialog, while the report
// sources are moved into it.
TForm_Texterzeugung_BRWAbleitung::TForm_Texterzeugung_BRWAbleitung(qz::Dienste &Dienste,
                                                                   qz::brw::BRWBerichtQuellen Quellen, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
    , m_quellen(std::move(Quellen))
{
    setObjectName(QStringLiteral("Form_Texterzeugung_BRWAbleitung"));
    setWindowTitle(QStringLiteral("Ausgabe der BRW Ableitung"));
    auto *rahmen = new QGroupBox(this);
    auto *layout = new QVBoxLayout(rahmen);
    auto *erklaerung = new QLabel(QStringLiteral("Hier können Sie den Dateinamen festlegen, unter dem das Dokument der "
                                                 "BRW Ableitung gespeichert werden soll. Wenn Sie den vorgeschlagenen "
                                                 "Dateinamen verwenden, wird eine bereits vorhandene Datei mit diesem "
                                                 "Dateinamen überschrieben."),
                                  rahmen);
    erklaerung->setWordWrap(true);
    layout->addWidget(erklaerung);
    // Dateinamenzeile supplies the name field and the button, so it must run before the connect
    // below uses SB_SaveDialog.
    layout->addLayout(Dateinamenzeile(rahmen, Ed_DateiPfadName, SB_SaveDialog));
    Hauptlayout->insertWidget(0, rahmen, 1);
    connect(SB_SaveDialog, &QToolButton::clicked, this, [this] { SB_SaveDialogClick(); });
    resize(540, 200);
}

void TForm_Texterzeugung_BRWAbleitung::Setze_Auswahl(const TForm_BRWAbleitungMittelwertAnpassungAuswahl *Auswahl)
{
    // Takes the address of the choice dialog's state, so that dialog must stay alive until
    // Button_OKClick has collected the report. A null pointer means no choice.
    Eingabe.Auswahl = Auswahl ? &Auswahl->Zustand : nullptr;
}

void TForm_Texterzeugung_BRWAbleitung::FormShow()
{
    TForm_StdDlg::FormShow();
    // Each show replaces what the field held with a fresh proposal, so a name typed earlier does
    // not survive hiding and showing the dialog again.
    Ed_DateiPfadName->setText(QDir::toNativeSeparators(
        qz::brw::Berichtsname_Vorschlag(Auswertungsordner(), Benutzer(), Eingabe.Stichtag, Eingabe.Gruppenname)));
}

void TForm_Texterzeugung_BRWAbleitung::SB_SaveDialogClick()
{
    qz::Speicherdialog_Fuer_Feld(this, Ed_DateiPfadName, QStringLiteral("Speichern unter"),
                                 QStringLiteral("Microsoft Excel (*.xlsx)"), QStringLiteral("xlsx"));
}

void TForm_Texterzeugung_BRWAbleitung::done(int r)
{
    // Cancelling or closing the window ends the dialog at once, with nothing collected or written.
    if (r != QDialog::Accepted) {
        TForm_StdDlg::done(r);
        return;
    }
    // When the report asks for another attempt, the base done() is not called, so the dialog stays
    // open with the typed name.
    if (Button_OKClick())
        TForm_StdDlg::done(QDialog::Accepted);
}

// The result tells done() whether to close. It is false when replacing a file is declined, when
// the header part fails or when writing fails. It is true after a successful write, and also when
// the zones' parts fail, in which case no workbook has been written.
bool TForm_Texterzeugung_BRWAbleitung::Button_OKClick()
{
    // a relative name lies in the folder the name was proposed in; an
    // existing report other than the proposal is replaced when agreed
    const QString vorschlag =
        qz::brw::Berichtsname_Vorschlag(Auswertungsordner(), Benutzer(), Eingabe.Stichtag, Eingabe.Gruppenname);
    const QString datei = qz::brw::Berichtsname(qz::Zieldatei_Im_Ordner(Ed_DateiPfadName->text(), vorschlag));
    // Asked once the final path is known and before any data is collected, so declining costs no
    // work and leaves the disk unchanged.
    if (!qz::Ersetzen_Erlaubt(datei, vorschlag))
        return false;
    // the proposed folder of the evaluations is made on a new installation
    qz::Vorschlagsordner_Anlegen(datei, vorschlag);
    qz::brw::TBRWAbleitungsbericht bericht(Eingabe, m_quellen);
    // The three callbacks below share this pointer by reference. It is empty until the report
    // announces a start, hence the checks in the step and end callbacks. If a failure skips the
    // end callback, leaving this method still destroys the progress window.
    std::unique_ptr<TForm_Progress2> fortschritt;
    bericht.Rueckmeldung.Fortschritt_Start = [this, &fortschritt](const QString &text, int schritte) {
        fortschritt = std::make_unique<TForm_Progress2>(this);
        fortschritt->SetMax(schritte);
        fortschritt->Starten(text);
    };
    bericht.Rueckmeldung.Fortschritt_Schritt = [&fortschritt] {
        if (fortschritt)
            fortschritt->Schritt();
    };
    bericht.Rueckmeldung.Fortschritt_Ende = [&fortschritt] {
        if (fortschritt)
            fortschritt->Beenden();
        fortschritt.reset();
    };

    // a failure in the header, the criteria or the step-1 list keeps the
    // dialog open; one in the zones' parts ends it
    bool kopf = false;
    // The flag is set only after Sammle_Kopf has returned, so an exception thrown in it leaves
    // kopf false.
    Fehler_Anzeigen([&] {
        bericht.Sammle_Kopf();
        kopf = true;
    });
    if (!kopf)
        return false;
    bool zonen = false;
    // The zones are collected only once the header part has succeeded, with the same flag pattern.
    Fehler_Anzeigen([&] {
        bericht.Sammle_Zonen();
        zonen = true;
    });
    if (!zonen)
        return true;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString fehler;
    const bool gespeichert = bericht.Schreiben(datei, fehler);
    // The cursor is restored before the result is looked at, so the error message does not appear
    // under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!gespeichert) {
        // the clerk may choose another name and try again
        qz::MessageRequest m;
        m.text = QStringLiteral("Das Dokument der BRW Ableitung konnte nicht unter ") + QDir::toNativeSeparators(datei)
                 + QStringLiteral(" gespeichert werden:\r\n") + fehler;
        m.type = qz::MessageType::Error;
        qz::Dialogs::current().message(m);
        return false;
    }
    // Opening comes last, on the finished file, and its outcome does not change the result. An
    // emptied Dokument_Oeffnen switches it off.
    if (Excel_Oeffnen() && Dokument_Oeffnen)
        Dokument_Oeffnen(datei);
    return true;
}
