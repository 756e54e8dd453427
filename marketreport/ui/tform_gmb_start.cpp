/*
 * Lets the clerk pick one report from the module's list, either to open it or to serve as the
 * template of a new one. FormShow opens the list and hooks Auswahl_Geaendert to its row changes;
 * the destructor unhooks and closes it again. The two radio buttons share rbOeffnenClick, which
 * resets the name and committee controls and ends in Auswahl_Geaendert, so the controls follow
 * both the mode and the current row. Button_OKClick runs the checks, and only when they pass does
 * it close the dialog, with Modus and ID_GMB set for the caller.
 */
#include "marketreport/ui/tform_gmb_start.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/eingabegrenzen.h"
#include "marketreport/store/gmb_zeilen.h"
#include "marketreport/store/tdm_grundstuecksmarktbericht.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/firebird/transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz;

namespace {

constexpr int kMaxBezeichnung = 50;
const QString kZuLang =
    QStringLiteral("Die Bezeichnung des Grundstücksmarktberichtes darf nicht länger als 50 Zeichen sein!");

// Why a name cannot be the new report's: too long, or a character the
// database's code page cannot hold; empty when it fits.
QString bezeichnungsfehler(const QString &text)
{
    // size() counts UTF-16 units: 50 pass, 51 give the length message. The length is tested first,
    // so a name that breaks both rules gets only this message.
    if (text.size() > kMaxBezeichnung)
        return kZuLang;
    const QString grund = Eingabegrenzen::Textgrund(text, 0);
    return grund.isEmpty()
               ? QString()
               : Eingabegrenzen::Meldung(QStringLiteral("Bezeichnung des neuen Grundstücksmarktberichts"), grund);
}

// Rows of standard reports on a sky-blue ground.
class Standardzeilen final : public QStyledItemDelegate
{
public:
    // The list is held by reference and read at each painting, so it has to outlive the grid that
    // uses this delegate.
    Standardzeilen(data::DataSet &Liste, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_liste(Liste)
    { }

protected:
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        // The view may ask for a row the list does not hold, so the row number is checked before
        // valueAt is called with it.
        if (i.row() < m_liste.recordCount()) {
            // the row read where it stands, the list's cursor untouched
            const bool standard =
                m_liste.valueAt(i.row(), m_liste.fieldByName(QStringLiteral("STANDARD"))).toInt() != 0;
            if (standard)
                o->backgroundBrush = QColor(0xA6, 0xCA, 0xF0);
        }
    }

private:
    data::DataSet &m_liste;
};

} // namespace

TForm_GMB_Start::TForm_GMB_Start(QWidget *owner, TDM_Grundstuecksmarktbericht &Modul, bool Kennungen_Aktiv, bool Master,
                                 const QString &Standard_Kennung)
    : TForm_StdDlg(owner)
    , m_modul(Modul)
    , m_kennungen(Kennungen_Aktiv)
    , m_master(Master)
    , m_standardKennung(Standard_Kennung)
{
    setObjectName(QStringLiteral("Form_GMB_Start"));
    setWindowTitle(QStringLiteral("Grundstücksmarktbericht"));
    setProperty("HelpContext", 301200);
    auto *hinweis = new QLabel(
        QStringLiteral("Mittels des Moduls \"Grundstücksmarktbericht\" ist es möglich, den Grundstücksmarktbericht \n"
                       "unmittelbar aus Tarnholt-Quendra heraus automatisiert zu erstellen.\n"
                       "Der gesamte Ablauf wird dabei von der Beschreibung des Gutachterausschusses über die \n"
                       "Berechnung der Umsatzstatistiken, der Ermittlung von Durchschnittswerten bis hin zur \n"
                       "Texterzeugung inklusive Grafikerstellung in der Textverarbeitung vollständig durch das \n"
                       "Programm unterstützt."),
        this);
    hinweis->setObjectName(QStringLiteral("Memo1"));
    hinweis->setWordWrap(true);
    hinweis->setStyleSheet(QStringLiteral("background-color: #ffff00; color: black; padding: 4px;"));
    auto *v = new QVBoxLayout;
    v->addWidget(hinweis);

    auto *liste = new QGroupBox(QStringLiteral("vorhandene Grundstücksmarktberichte"), this);
    auto *lv = new QVBoxLayout(liste);
    DBNavigator1 = new data::DBNavigator(liste);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(m_modul.dsGMB);
    // New reports come about through rbNeu and the grid takes no edits, so the navigator needs no
    // buttons for inserting, posting or cancelling.
    for (const auto b : {data::DBNavigator::Insert, data::DBNavigator::Post, data::DBNavigator::Cancel})
        DBNavigator1->button(b)->hide();
    DBGrid1 = new data::DBTableView(liste);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(m_modul.dsGMB);
    // Without edit triggers a double click opens no cell editor and is free for DBGrid1DblClick.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setItemDelegate(new Standardzeilen(*m_modul.cdsGMB, DBGrid1));
    lv->addWidget(DBNavigator1);
    lv->addWidget(DBGrid1, 1);
    v->addWidget(liste, 1);

    auto *wahl = new QGroupBox(QStringLiteral("Grundstücksmarktbericht"), this);
    auto *wv = new QVBoxLayout(wahl);
    rbOeffnen = new QRadioButton(QStringLiteral("Ausgewählten Grundstücksmarktbericht &öffnen"), wahl);
    rbOeffnen->setObjectName(QStringLiteral("rbOeffnen"));
    rbOeffnen->setChecked(true);
    rbNeu = new QRadioButton(QStringLiteral("&Neuen Grundstücksmarktbericht erstellen."), wahl);
    rbNeu->setObjectName(QStringLiteral("rbNeu"));
    edtBezeichnung = new QLineEdit(wahl);
    edtBezeichnung->setObjectName(QStringLiteral("edtBezeichnung"));
    // Must start disabled: rbOeffnenClick takes the enabled state as the sign that a name has
    // already been proposed.
    edtBezeichnung->setEnabled(false);
    wv->addWidget(rbOeffnen);
    wv->addWidget(rbNeu);
    wv->addWidget(new QLabel(QStringLiteral("Der ausgewählte Grundstücksmarktbericht dient dabei als Vorlage."), wahl));
    wv->addWidget(new QLabel(
        QStringLiteral("Bezeichnung des neuen Grundstücksmarktberichts (höchstens %1 Zeichen)").arg(kMaxBezeichnung),
        wahl));
    wv->addWidget(edtBezeichnung);
    // the limit is told while typing, not only at OK
    lblLaenge = new QLabel(wahl);
    lblLaenge->setObjectName(QStringLiteral("lblLaenge"));
    lblLaenge->setStyleSheet(QStringLiteral("color: #c00000;"));
    lblLaenge->hide();
    wv->addWidget(lblLaenge);
    CheckBoxGAAKennung = new QCheckBox(QStringLiteral("Gutachteraussschusskennung aktivieren"), wahl);
    CheckBoxGAAKennung->setObjectName(QStringLiteral("CheckBoxGAAKennung"));
    lblGAA1 = new QLabel(
        QStringLiteral("Bitte wählen Sie die gewünschte Gutachterausschusskennung aus. Alle nachfolgend"), wahl);
    lblGAA2 = new QLabel(
        QStringLiteral("durchgeführten Selektionen werden dies automatisch als Selektionskriterium mitverwenden."),
        wahl);
    cbGAAKennung = new QComboBox(wahl);
    cbGAAKennung->setObjectName(QStringLiteral("cbGAAKennung"));
    for (QWidget *w : std::initializer_list<QWidget *> {CheckBoxGAAKennung, lblGAA1, lblGAA2, cbGAAKennung})
        wv->addWidget(w);
    v->addWidget(wahl);
    Hauptlayout->insertLayout(0, v, 1);

    // the committees by key
    try {
        // An exception while reading is swallowed, so the dialog can still be built; the combo box
        // then holds only the codes added up to that point.
        auto t = m_modul.Datenbank().Create_IBTransaction();
        t->start();
        for (const QVariantMap &z :
             gmb::Zeilen_Lesen(m_modul.Datenbank().Hauptdatenbank(), *t,
                               QStringLiteral("SELECT ID,BEZ,SORT_ORDER FROM N_GUTACHTERAUSSCHUSSKENNUNG ORDER BY "
                                              "SORT_ORDER, BEZ"))) {
            // Name and ID are added in the same step, so position i in the combo box and position
            // i in m_kennungIDs mean the same committee. Sorting or filtering only one of them
            // would make GetGAAKennung return a wrong ID.
            cbGAAKennung->addItem(z.value(QStringLiteral("BEZ")).toString());
            m_kennungIDs << z.value(QStringLiteral("ID")).toString();
        }
        t->commit();
    } catch (const std::exception &) { }

    // The button must not close the dialog by itself; Button_OKClick calls done() once its checks
    // have passed.
    Button_OK->SetModalResult(ModalResult::None);
    connect(Button_OK, &QPushButton::clicked, this, [this] { Button_OKClick(); });
    connect(rbOeffnen, &QRadioButton::clicked, this, [this] { rbOeffnenClick(); });
    connect(rbNeu, &QRadioButton::clicked, this, [this] { rbOeffnenClick(); });
    // clicked() comes from the user and not from setChecked(), so the resets in rbOeffnenClick and
    // Auswahl_Geaendert do not run CheckBoxGAAKennungClick.
    connect(CheckBoxGAAKennung, &QCheckBox::clicked, this, [this] { CheckBoxGAAKennungClick(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(edtBezeichnung, &QLineEdit::editingFinished, this, [this] { edtBezeichnungExit(); });
    connect(edtBezeichnung, &QLineEdit::textChanged, this, [this] { Laenge_Anzeigen(); });
    edtBezeichnung->installEventFilter(this);
    resize(520, 600);
}

bool TForm_GMB_Start::eventFilter(QObject *watched, QEvent *event)
{
    // the proposed name stands selected whenever the name gets the focus
    // and at the first click into it (the name has the focus already when
    // the clerk clicks it after choosing a new report): the first key typed
    // replaces it instead of adding to it; a later click places the cursor
    const bool klick = event->type() == QEvent::MouseButtonPress;
    // While the edit is not built yet, edtBezeichnung is null and equals no watched object, so the
    // later terms that dereference it are not reached.
    if (watched == edtBezeichnung && (event->type() == QEvent::FocusIn || (klick && !m_vorschlagGeklickt))
        && edtBezeichnung->text() == m_vorschlag) {
        // Only a click uses up the one-time selection; gaining the focus selects the proposal
        // again each time, as long as the text is unchanged.
        m_vorschlagGeklickt = m_vorschlagGeklickt || klick;
        // after the click's own placing of the cursor
        QTimer::singleShot(0, edtBezeichnung, [this] {
            // The text is compared again because a key may have arrived before the timer fired,
            // and selecting then would let the next key wipe it out.
            if (edtBezeichnung->text() == m_vorschlag)
                edtBezeichnung->selectAll();
        });
    }
    // The event is passed on in either case, so the edit still handles its click and focus itself.
    return TForm_StdDlg::eventFilter(watched, event);
}

TForm_GMB_Start::~TForm_GMB_Start()
{
    // Only a list that FormShow opened is closed. The callback captures this dialog and is removed
    // first, so that closing the list cannot call into a half-destroyed object. Exceptions are
    // caught because one leaving a destructor would end the program.
    if (m_offen) {
        m_modul.OnAuswahlGeaendert = nullptr;
        try {
            m_modul.GMB_Schliessen();
        } catch (const std::exception &) { }
    }
}

bool TForm_GMB_Start::Standardbericht() const
{
    // The empty test comes first, so the field is read only when there is a current row. An empty
    // list counts as not standard.
    return !m_modul.cdsGMB->isEmpty() && m_modul.cdsGMB->fieldByName(QStringLiteral("STANDARD")).asInteger() != 0;
}

int TForm_GMB_Start::Kennung_Des_Berichts() const
{
    // Gives the position in the combo box, not the ID. With m_kennungIDs "3", "7", "12" a report
    // with code 7 gives 1. An empty list, a null code and an unknown ID all give -1, which
    // setCurrentIndex takes as "no selection".
    const data::Field &f = m_modul.cdsGMB->fieldByName(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"));
    return m_modul.cdsGMB->isEmpty() || f.isNull() ? -1 : m_kennungIDs.indexOf(QString::number(f.asInteger()));
}

void TForm_GMB_Start::FormShow()
{
    TForm_StdDlg::FormShow();
    // Opening, hooking and column layout happen at the first showing only. m_offen is set after
    // GMB_Oeffnen has returned, so if that throws, the destructor does not try to close the list.
    if (!m_offen) {
        m_modul.GMB_Oeffnen();
        m_modul.OnAuswahlGeaendert = [this](data::DataSet &) { Auswahl_Geaendert(); };
        m_offen = true;
        DBGrid1->setColumnLayout({{QStringLiteral("BEZEICHNUNG"), 260, QStringLiteral("Bezeichnung")},
                                  {QStringLiteral("JAHR"), 80, QStringLiteral("Berichtsjahr")},
                                  {QStringLiteral("ANZAHL"), 90, QStringLiteral("Anzahl Jahre")}});
    }
    if (m_kennungen && !m_standardKennung.isEmpty()) {
        // The default is looked up, ignoring case, only to report a name that is not in the list.
        // It selects nothing; rbOeffnenClick below clears the combo box anyway.
        const int i = cbGAAKennung->findText(m_standardKennung, Qt::MatchFixedString);
        if (i < 0)
            MessageDlg(QStringLiteral("Voreingestellter Gutachterausschuss \"%1\" ist keine gültige "
                                      "Gutachterausschusskennung!")
                           .arg(m_standardKennung),
                       MessageType::Error, DialogButton::Ok);
    }
    rbOeffnenClick();
}

// Handles both radio buttons and the first display. It starts from a neutral state with the
// committee controls disabled, unchecked and without selection, and then enables what the chosen
// mode needs.
void TForm_GMB_Start::rbOeffnenClick()
{
    for (QWidget *w : std::initializer_list<QWidget *> {CheckBoxGAAKennung, lblGAA1, lblGAA2, cbGAAKennung}) {
        w->setVisible(m_kennungen);
        w->setEnabled(false);
    }
    CheckBoxGAAKennung->setChecked(false);
    cbGAAKennung->setCurrentIndex(-1);
    if (rbNeu->isChecked()) {
        CheckBoxGAAKennung->setEnabled(true);
        // The name is proposed only on the change to "new". Another click on the chosen button
        // keeps what the clerk has typed, and so does selecting another report.
        if (!edtBezeichnung->isEnabled()) {
            // Enabled before the text is set: setText runs Laenge_Anzeigen, which hides its label
            // for a disabled edit. "Kopie von " takes 10 characters, so a template name of 50
            // gives 60 and the limit shows at once.
            edtBezeichnung->setEnabled(true);
            m_vorschlag =
                QStringLiteral("Kopie von ")
                + (m_modul.cdsGMB->isEmpty() ? QString()
                                             : m_modul.cdsGMB->fieldByName(QStringLiteral("BEZEICHNUNG")).asString());
            edtBezeichnung->setText(m_vorschlag);
            m_vorschlagGeklickt = false;
            // the proposal is selected: the first key typed replaces it
            edtBezeichnung->setFocus();
            edtBezeichnung->selectAll();
        }
    } else if (edtBezeichnung->isEnabled()) {
        // Disabling also ends the current proposal, so the next change to "new" builds one from
        // the report selected then.
        edtBezeichnung->setEnabled(false);
        edtBezeichnung->clear();
    }
    Auswahl_Geaendert();
}

// Runs on each row change the module reports and at the end of rbOeffnenClick, because its outcome
// depends on the row as well as on the mode.
void TForm_GMB_Start::Auswahl_Geaendert()
{
    const bool standard = Standardbericht();
    DBNavigator1->button(data::DBNavigator::Delete)->setVisible(!standard);
    // OK is off for opening a standard report even in master mode; that way goes through
    // DBGrid1DblClick. As a template a standard report leaves OK on.
    Button_OK->setEnabled(!(standard && rbOeffnen->isChecked()));
    // When opening, the disabled controls mirror the code stored with the report. For a new report
    // the choice belongs to the clerk, so a row change leaves it alone.
    if (CheckBoxGAAKennung->isVisible() && rbOeffnen->isChecked()) {
        const int k = Kennung_Des_Berichts();
        CheckBoxGAAKennung->setChecked(k >= 0);
        cbGAAKennung->setCurrentIndex(k);
    }
}

void TForm_GMB_Start::CheckBoxGAAKennungClick()
{
    // Ticking the box proposes the code of the template report, or no selection if it has none;
    // unticking clears the selection.
    cbGAAKennung->setCurrentIndex(CheckBoxGAAKennung->isChecked() ? Kennung_Des_Berichts() : -1);
    if (CheckBoxGAAKennung->isEnabled())
        for (QWidget *w : std::initializer_list<QWidget *> {lblGAA1, lblGAA2, cbGAAKennung})
            w->setEnabled(CheckBoxGAAKennung->isChecked());
}

QString TForm_GMB_Start::GetBezeichnung() const
{
    return edtBezeichnung->text();
}

bool TForm_GMB_Start::GAAKennungAktiv() const
{
    // When opening, the box may be ticked to mirror the report's code, but it is disabled. The
    // enabled test keeps that from counting as a choice.
    return CheckBoxGAAKennung->isChecked() && CheckBoxGAAKennung->isEnabled() && m_kennungen;
}

int TForm_GMB_Start::GetGAAKennung() const
{
    // With no selection the index is -1, value() falls back to "-1" and the result is -1, the same
    // as when codes are off. With IDs "3" and "7", index 1 gives 7.
    return GAAKennungAktiv() ? m_kennungIDs.value(cbGAAKennung->currentIndex(), QStringLiteral("-1")).toInt() : -1;
}

void TForm_GMB_Start::Laenge_Anzeigen()
{
    const qsizetype n = edtBezeichnung->text().size();
    // The text is renewed at each change even while hidden, so the count is right when the label
    // appears: a name of 60 characters reads "(jetzt 60)".
    lblLaenge->setText(kZuLang + QStringLiteral(" (jetzt %1)").arg(n));
    lblLaenge->setVisible(edtBezeichnung->isEnabled() && n > kMaxBezeichnung);
}

void TForm_GMB_Start::edtBezeichnungExit()
{
    // The name is judged only for a new report; the rbNeu test keeps the message away when the
    // clerk has gone back to opening.
    if (const QString fehler = bezeichnungsfehler(edtBezeichnung->text()); rbNeu->isChecked() && !fehler.isEmpty()) {
        MessageDlg(fehler, MessageType::Information, DialogButton::Ok);
        edtBezeichnung->setFocus();
    }
}

void TForm_GMB_Start::Button_OKClick()
{
    // Repeats the check made on leaving the edit, since that one only warns and sets the focus
    // back. Each failed check returns without done(), so the dialog stays open.
    if (const QString fehler = bezeichnungsfehler(edtBezeichnung->text()); rbNeu->isChecked() && !fehler.isEmpty()) {
        MessageDlg(fehler, MessageType::Information, DialogButton::Ok);
        edtBezeichnung->setFocus();
        return;
    }
    // OK is disabled for this combination, so this is reached by the double click, which calls the
    // method directly.
    if (!m_master && rbOeffnen->isChecked() && Standardbericht()) {
        MessageDlg(QStringLiteral("Der von Ihnen ausgewählte Grundstücksmarktbericht ist ein Standardbericht.\r\n"
                                  "Dieser kann nicht geöffnet werden.\r\nSie können ihn nur als Vorlage für neue "
                                  "Grundstücksmarktberichte verwenden."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    // A ticked box without a selected code would make GetGAAKennung return -1, so a choice is
    // demanded before the report is created.
    if (rbNeu->isChecked() && CheckBoxGAAKennung->isChecked() && cbGAAKennung->currentIndex() < 0) {
        MessageDlg(QStringLiteral("Bitte wählen Sie eine Gutachteraussschusskennung aus, für die der "
                                  "Grundstücksmarktbericht erstellt werden soll"),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    data::DataSet &l = *m_modul.cdsGMB;
    // With no report there is no row to open or to copy, so the dialog stays open and Modus says
    // that nothing is chosen.
    if (l.isEmpty()) {
        Modus = 0;
        return;
    }
    Modus = rbOeffnen->isChecked() ? 3 : 2;
    // Read before the search for duplicates below, which moves the cursor of this same list.
    ID_GMB = l.fieldByName(QStringLiteral("ID")).asInteger();
    if (Modus == 2) {
        const QString neu = edtBezeichnung->text().trimmed();
        bool vorhanden = false;
        // Looks through the reports for the trimmed name, ignoring case, so " bericht a" collides
        // with a stored "Bericht A". Once a match is found, vorhanden stays true and the remaining
        // names are not compared.
        for (data::Walk walk(l, data::RowKeeper::Controls::Disable); !l.eof(); l.next())
            vorhanden =
                vorhanden
                || l.fieldByName(QStringLiteral("BEZEICHNUNG")).asString().compare(neu, Qt::CaseInsensitive) == 0;
        if (vorhanden) {
            MessageDlg(QStringLiteral("Es existiert bereits ein Grundstücksmarktbericht mit der angegebenen "
                                      "Bezeichnung.\r\nBitte wählen Sie eine andere Bezeichnung."),
                       MessageType::Information, DialogButton::Ok);
            // Taken back so that a caller does not find the copy mode set if the clerk cancels
            // afterwards.
            Modus = 0;
            return;
        }
    }
    done(QDialog::Accepted);
}

void TForm_GMB_Start::DBGrid1DblClick()
{
    // Acts on standard reports only. Button_OKClick decides the rest: outside master mode it
    // refuses to open the report, and with rbNeu chosen it goes on to the copy.
    if (Standardbericht()) {
        // the way a standard report opens in master mode, whose OK is off for it
        const bool an = Button_OK->isEnabled();
        Button_OK->setEnabled(true);
        Button_OKClick();
        // If a check kept the dialog open, OK returns to the state it had before the double click.
        if (result() != QDialog::Accepted)
            Button_OK->setEnabled(an);
    }
}
