/*
 * Collects the inputs of a market report, runs it and shows the written file and the column
 * protocol. Aktualisiere_Eingaben keeps period, cycle and file type consistent after a click;
 * Button1Click copies the controls into an Auftrag, checks it and hands it to Erzeuge_Bericht. The
 * TImmobilienmarktbericht in m_bericht lives as long as the form and serves one run after another,
 * so each run sets its progress callbacks at the start and clears them at the end.
 */
#include "officialstats/ui/tform_immobilienmarktbericht.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/qz_allgemein.h"
#include "shell/ui/tform_plausi_protokoll.h"
#include "widgets/controls/ui/tbmdateedit.h"
#include "widgets/controls/ui/tqzspeedbutton.h"
#include "widgets/forms/ui/tform_progress2.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// m_bericht is declared before m_dienste and so is initialised first; its arguments therefore come
// from the parameter dienste, as the member isn't bound yet.
TForm_Immobilienmarktbericht::TForm_Immobilienmarktbericht(QWidget *owner, qz::Dienste &dienste, IMBD_Modus modus)
    : TForm_Std(owner)
    , m_bericht(
          std::make_unique<TImmobilienmarktbericht>(dienste.Datenbank, modus, dienste.Anmeldung.GAA_Kennung_Aktiv()))
    , m_dienste(dienste)
{
    setObjectName(QStringLiteral("Form_Immobilienmarktbericht"));
    setWindowTitle(TImmobilienmarktbericht::Titel(modus));
    auto *haupt = new QVBoxLayout(this);

    rbRegNrJahr = new QRadioButton(QStringLiteral("Jahr"), this);
    rbRegNrJahr->setObjectName(QStringLiteral("rbRegNrJahr"));
    pnlRegJahr = new QGroupBox(this);
    pnlRegJahr->setObjectName(QStringLiteral("pnlRegJahr"));
    auto *jahr = new QHBoxLayout(pnlRegJahr);
    jahr->addWidget(rbRegNrJahr);
    Edit1 = new QLineEdit(pnlRegJahr);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(70);
    jahr->addWidget(Edit1);
    lblZyklus = new QLabel(QStringLiteral("Zyklus:"), pnlRegJahr);
    lblZyklus->setObjectName(QStringLiteral("lblZyklus"));
    jahr->addSpacing(16);
    jahr->addWidget(lblZyklus);
    cbZyklus = new QComboBox(pnlRegJahr);
    cbZyklus->setObjectName(QStringLiteral("cbZyklus"));
    // Row 0 has to stay "Jahr": Aktualisiere_Eingaben falls back to it by number, and the text of
    // the chosen row goes into the Auftrag.
    cbZyklus->addItems({QStringLiteral("Jahr"), QStringLiteral("Halbjahr"), QStringLiteral("Quartal")});
    jahr->addWidget(cbZyklus);
    jahr->addStretch(1);
    haupt->addWidget(pnlRegJahr);

    rbVertragsdatum = new QRadioButton(QStringLiteral("Vertragsdatum"), this);
    rbVertragsdatum->setObjectName(QStringLiteral("rbVertragsdatum"));
    pnlVertragsdatum = new QGroupBox(this);
    pnlVertragsdatum->setObjectName(QStringLiteral("pnlVertragsdatum"));
    auto *datum = new QHBoxLayout(pnlVertragsdatum);
    datum->addWidget(rbVertragsdatum);
    edVertragsdatumVon = new TBmDateEdit(pnlVertragsdatum);
    edVertragsdatumVon->setObjectName(QStringLiteral("edVertragsdatumVon"));
    edVertragsdatumBis = new TBmDateEdit(pnlVertragsdatum);
    edVertragsdatumBis->setObjectName(QStringLiteral("edVertragsdatumBis"));
    datum->addWidget(new QLabel(QStringLiteral("von"), pnlVertragsdatum));
    datum->addWidget(edVertragsdatumVon);
    datum->addWidget(new QLabel(QStringLiteral("bis"), pnlVertragsdatum));
    datum->addWidget(edVertragsdatumBis);
    datum->addStretch(1);
    haupt->addWidget(pnlVertragsdatum);

    pnlGAA = new QWidget(this);
    pnlGAA->setObjectName(QStringLiteral("pnlGAA"));
    auto *gaa = new QFormLayout(pnlGAA);
    gaa->setContentsMargins(0, 0, 0, 0);
    ComboBox1 = new QComboBox(pnlGAA);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(260);
    gaa->addRow(QStringLiteral("Gutachterausschuss:"), ComboBox1);
    haupt->addWidget(pnlGAA);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *plz = new QFormLayout(Panel2);
    plz->setContentsMargins(0, 0, 0, 0);
    txtPLZ = new QLineEdit(Panel2);
    txtPLZ->setObjectName(QStringLiteral("txtPLZ"));
    txtPLZ->setMaximumWidth(90);
    plz->addRow(QStringLiteral("Postleitzahl"), txtPLZ);
    haupt->addWidget(Panel2);

    auto *ausgabe = new QGroupBox(QStringLiteral("Ausgabe als:"), this);
    ausgabe->setObjectName(QStringLiteral("gbAusgabe"));
    auto *al = new QHBoxLayout(ausgabe);
    cbCSV = new QRadioButton(QStringLiteral(".csv Datei"), ausgabe);
    cbCSV->setObjectName(QStringLiteral("cbCSV"));
    // the workbook is written in the format of Excel 2007 and later
    cbXLS = new QRadioButton(QStringLiteral(".xlsx Datei"), ausgabe);
    cbXLS->setObjectName(QStringLiteral("cbXLS"));
    cbXLS->setChecked(true);
    al->addWidget(cbCSV);
    al->addWidget(cbXLS);
    al->addStretch(1);
    haupt->addWidget(ausgabe);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("&Bericht erzeugen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    btnOK = new QPushButton(QStringLiteral("S&chließen"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(btnOK);
    haupt->addStretch(1);
    haupt->addLayout(knoepfe);

    // the two periods are one choice, though in panels of their own
    rbRegNrJahr->setAutoExclusive(false);
    rbVertragsdatum->setAutoExclusive(false);
    rbRegNrJahr->setChecked(true);
    for (QRadioButton *rb : {rbRegNrJahr, rbVertragsdatum})
        connect(rb, &QRadioButton::clicked, this, [this, rb] {
            // With auto-exclusion off, a click on the button already chosen would untick it and
            // leave no period; ticking it again prevents that.
            rb->setChecked(true);
            (rb == rbRegNrJahr ? rbVertragsdatum : rbRegNrJahr)->setChecked(false);
            Aktualisiere_Eingaben(rb);
        });
    // These two share a parent, so Qt itself keeps them exclusive and the click needs no more than
    // the update of the inputs.
    for (QRadioButton *rb : {cbCSV, cbXLS})
        connect(rb, &QRadioButton::clicked, this, [this, rb] { Aktualisiere_Eingaben(rb); });
    connect(Button1, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button1Click(); }); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    // the committees: "Alle" first; the panel only while codes are in use
    Fehler_Anzeigen([this] { m_bericht->Zeilen_Laden(); });
    // "Alle" moves the committees down by one: the name at position 0 stands in row 1. Auftrag()
    // reckons with this shift.
    ComboBox1->addItem(QStringLiteral("Alle"));
    ComboBox1->addItems(m_bericht->Kennung_Namen);
    ComboBox1->setCurrentIndex(0);
    pnlGAA->setVisible(m_dienste.Anmeldung.GAA_Kennung_Aktiv());
    // Comes after the panel's visibility is set, because in the market segment mode this call
    // hides the panel again.
    Aktualisiere_Eingaben(rbRegNrJahr);
    resize(560, sizeHint().height());
}

TForm_Immobilienmarktbericht::~TForm_Immobilienmarktbericht() = default;

std::function<void(const QString &)> &TForm_Immobilienmarktbericht::Datei_Zeigen()
{
    // One function object for the whole program, made on the first call. It is returned by
    // reference, so a replacement holds for forms opened later too.
    static std::function<void(const QString &)> zeigen = [](const QString &datei) { Zeige_Dokument(datei); };
    return zeigen;
}

std::function<void(TForm_Plausi_Protokoll &)> &TForm_Immobilienmarktbericht::Protokoll_Zeigen()
{
    static std::function<void(TForm_Plausi_Protokoll &)> zeigen = [](TForm_Plausi_Protokoll &p) { p.exec(); };
    return zeigen;
}

void TForm_Immobilienmarktbericht::FormShow()
{
    TForm_Std::FormShow();
    setWindowTitle(TImmobilienmarktbericht::Titel(m_bericht->Modus()));
    // Brings the inputs in line with the chosen period, which also empties year and dates each
    // time the form is shown.
    Aktualisiere_Eingaben(rbRegNrJahr->isChecked() ? rbRegNrJahr : rbVertragsdatum);
    Edit1->setFocus();
}

void TForm_Immobilienmarktbericht::Aktualisiere_Eingaben(QObject *geklickt)
{
    if (geklickt == rbRegNrJahr || geklickt == rbVertragsdatum) {
        const bool jahr = geklickt == rbRegNrJahr;
        for (QWidget *w :
             {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(cbZyklus), static_cast<QWidget *>(lblZyklus)})
            w->setEnabled(jahr);
        edVertragsdatumVon->setEnabled(!jahr);
        edVertragsdatumBis->setEnabled(!jahr);
        // Both periods are emptied on a period click, also on the one already chosen, so no value
        // of the disabled period stays behind.
        Edit1->clear();
        // A null QDate stands for an empty date field.
        edVertragsdatumVon->SetDate(QDate());
        edVertragsdatumBis->SetDate(QDate());
    } else if (geklickt == cbCSV || geklickt == cbXLS) {
        lblZyklus->setVisible(cbXLS->isChecked());
        cbZyklus->setVisible(cbXLS->isChecked());
    }
    // A cycle is possible just for a year written as a workbook. With "Quartal" chosen, a click on
    // the CSV button sets the box back to "Jahr", so the hidden box can't split the report.
    if (cbCSV->isChecked() || rbVertragsdatum->isChecked())
        cbZyklus->setCurrentIndex(0);
    lblZyklus->setVisible(cbXLS->isChecked());
    cbZyklus->setVisible(cbXLS->isChecked());
    // Market segments are reported without committee and postal code. This stands at the end and
    // runs after each click, so the two panels stay hidden whatever was shown before.
    if (Modus_Marktsegmente()) {
        for (QWidget *w : {pnlGAA, Panel2}) {
            w->setEnabled(false);
            w->setVisible(false);
        }
    }
}

TImmobilienmarktbericht::Auftrag TForm_Immobilienmarktbericht::Auftrag() const
{
    TImmobilienmarktbericht::Auftrag a;
    a.Nach_Jahr = rbRegNrJahr->isChecked();
    a.Jahr_Text = Edit1->text();
    a.Zyklus = cbZyklus->currentText();
    a.Von = edVertragsdatumVon->Date();
    a.Bis = edVertragsdatumBis->Date();
    const int i = ComboBox1->currentIndex();
    // Undoes the shift by "Alle": row 0 gives -1 for all committees, row 3 gives the ID at
    // position 2. With no row chosen the result is -1 as well.
    a.Gewaehlt = i > 0 ? m_bericht->Kennung_IDs.value(i - 1).toInt() : -1;
    // The postal code field is hidden for market segments, so its text is left out there.
    a.PLZ = Modus_Marktsegmente() ? QString() : txtPLZ->text().trimmed();
    a.CSV = cbCSV->isChecked();
    a.XLS = cbXLS->isChecked();
    return a;
}

void TForm_Immobilienmarktbericht::Button1Click()
{
    // The inputs are read once, so the check and the run see the same values even if a control
    // changes while the question below is open.
    const TImmobilienmarktbericht::Auftrag a = Auftrag();
    QDate von, bis;
    // von and bis are set by the check and serve for the count; the run works out its own periods
    // from the Auftrag.
    const QString fehler = TImmobilienmarktbericht::Eingaben_Pruefen(a, von, bis);
    if (!fehler.isEmpty()) {
        qz::MessageDlg(fehler, qz::MessageType::Error, qz::DialogButton::Ok);
        return;
    }
    // The question comes up just for a count of 0, and any answer but Yes ends the click without a
    // report.
    if (m_bericht->Zaehle_Vertraege(von, bis) == 0
        && qz::MessageDlg(QStringLiteral("Zu dem eingegebenen Datum wurden keine Datensätze gefunden!\r\nTrotzdem "
                                         "fortfahren?"),
                          qz::MessageType::Warning, qz::DialogButton::Yes | qz::DialogButton::No)
               != qz::ModalResult::Yes)
        return;
    Erzeuge_Bericht(a);
}

void TForm_Immobilienmarktbericht::Erzeuge_Bericht(const TImmobilienmarktbericht::Auftrag &a)
{
    // Emptied at once, so a run that stops early doesn't leave the name of an earlier file.
    Letzte_Datei.clear();
    // Lives on the stack until the function ends, so Protokoll_Zeigen has to be done with the
    // window when it returns.
    TForm_Plausi_Protokoll protokoll(this);
    protokoll.setWindowTitle(TImmobilienmarktbericht::Protokolltitel(m_bericht->Modus()));
    protokoll.Memo1->setVisible(false);
    protokoll.SpeedButton1->setVisible(false);
    protokoll.SpeedButton2->setVisible(false);
    protokoll.resize(635, protokoll.height());
    TForm_Progress2 fortschritt(this);
    TImmobilienmarktbericht &b = *m_bericht;
    // The maximum is what opens the progress window, so the window appears once the report knows
    // its amount of work. The three callbacks refer to the local fortschritt, while the report
    // object outlives it.
    b.Fortschritt_Maximum = [&fortschritt](int n) {
        fortschritt.SetMax(n);
        fortschritt.Starten(QString());
    };
    b.Fortschritt_Meldung = [&fortschritt](const QString &t) { fortschritt.SetMeldung(t); };
    b.Fortschritt_Schritt = [&fortschritt] { fortschritt.Schritt(); };
    // Its destructor runs on every way out, exceptions included. Without it m_bericht would keep
    // callbacks into a progress window that is gone. It is declared after fortschritt and so
    // destroyed before it.
    struct Aufraeumen {
        TImmobilienmarktbericht &b;
        TForm_Progress2 &f;
        ~Aufraeumen()
        {
            b.Fortschritt_Maximum = nullptr;
            b.Fortschritt_Meldung = nullptr;
            b.Fortschritt_Schritt = nullptr;
            f.Beenden();
            QApplication::restoreOverrideCursor();
        }
    } aufraeumen {b, fortschritt};
    // Set after aufraeumen exists, so an exception from here on still gives the cursor back.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    TZyklus zyklus = b.Erzeuge_Zeitraeume(a);
    b.Lese_Einstellungen();
    // without a defined column every cell would be a placeholder
    if (!b.Spalten_Definiert()) {
        // Progress window and wait cursor go before the message, as the user has to answer it. The
        // destructor of aufraeumen restores the cursor once more, which Qt ignores when no
        // override cursor is left.
        fortschritt.Beenden();
        QApplication::restoreOverrideCursor();
        qz::MessageDlg(TImmobilienmarktbericht::Ohne_Spalten(), qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    QList<TSpalte> spalten;
    // The elements are passed by reference, as zyklus is what the writers get afterwards. spalten
    // is overwritten in each pass: with four elements the columns of the fourth remain.
    for (TZyklusElement &e : zyklus.Elemente)
        spalten = b.Berechne_Zeitraum(e, a);
    // the protocol of the last period, its columns counted from 1
    QList<TSpaltenprotokoll_Eintrag> eintraege {TSpaltenprotokoll_Eintrag {}};
    for (const TSpalte &s : spalten)
        eintraege << TSpaltenprotokoll_Eintrag {s.Nr, s.Bez, s.Fehler, s.Status};
    protokoll.Zeige_Spaltenprotokoll(eintraege);

    // In the contract date mode the year field was emptied by the period click, so the name is
    // then formed with an empty year.
    const QString name =
        b.Dateiname(m_dienste.Einstellungen.Modulspezifische_Einstellungen().Pfad_Statistiken, Edit1->text());
    // Without either file type nothing is written and Letzte_Datei stays empty.
    if (a.XLS)
        Letzte_Datei = b.Schreibe_XLS(zyklus, name);
    else if (a.CSV)
        Letzte_Datei = b.Schreibe_CSV(zyklus, name);
    fortschritt.Beenden();
    QApplication::restoreOverrideCursor();
    // Puts an arrow cursor in force while the file and the protocol are shown; the destructor of
    // aufraeumen takes it back, which keeps setting and restoring in balance.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    if (!Letzte_Datei.isEmpty() && Datei_Zeigen())
        Datei_Zeigen()(Letzte_Datei);
    // The protocol is shown also when no file name came back, since it lists the state and errors
    // of the columns.
    if (Protokoll_Zeigen())
        Protokoll_Zeigen()(protokoll);
}
