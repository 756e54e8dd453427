/*
 * Takes the user from selection criteria over a hit list and a field tree to the final deletion.
 * The selection and the field models live in m_anonymizer; the widgets show them and pass on what
 * the user changes. A selection with hits unlocks the field tree, and ticks there go straight into
 * the models. The deletion run takes neither criteria nor fields from the widgets but works on
 * what m_anonymizer holds, so changed criteria count only after selecting again.
 */
#include "dbwart/ui/tformanonymisierung.h"

#include "core/dialogs.h"

#include "dbwart/fehlertext.h"
#include "dbwart/tdbwart_wartung.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qz::dbwart {

namespace {

// The date a date field shows when it is empty ("date 0").
const QDate kLeeresDatum(1899, 12, 30);

// Builds a date field that can look empty, which QDateEdit has no state for. The empty date is
// also the minimum, and at its minimum the field shows the special text. That text is a blank
// because an empty string would switch the feature off. datum() turns the value back into a null
// date.
QDateEdit *anonDatumsfeld(const char *name)
{
    auto *d = new QDateEdit;
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(kLeeresDatum);
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(kLeeresDatum);
    return d;
}

QLineEdit *anonTextfeld(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setMaximumWidth(80);
    return e;
}

// Tree nodes carry under this role their index into Felder(); group nodes carry -1.
const int kFeldmodellRolle = Qt::UserRole;

} // namespace

// The member widgets are created without a parent and get one when the layouts below take them in.
// A widget added here therefore has to go into a layout as well, or nothing owns it.
TFormAnonymisierung::TFormAnonymisierung(TDM_DBWart &dm, QWidget *owner)
    : QDialog(owner)
    , RB_RegNr(new QRadioButton)
    , RB_Datum(new QRadioButton)
    , Panel_RegNr(new QWidget)
    , Panel_Datum(new QWidget)
    , edtRegNrVon(anonTextfeld("edtRegNrVon"))
    , edtRegJahrVon(anonTextfeld("edtRegJahrVon"))
    , edtRegNrBis(anonTextfeld("edtRegNrBis"))
    , edtRegJahrBis(anonTextfeld("edtRegJahrBis"))
    , dtVon(anonDatumsfeld("dtVon"))
    , dtBis(anonDatumsfeld("dtBis"))
    , btnSelektieren(new QPushButton(QStringLiteral("Selektieren")))
    , Button_Anonymize(new QPushButton(QStringLiteral("&Daten löschen")))
    , btnClose(new QPushButton(QStringLiteral("&Schließen")))
    , VSTSelect(new QTreeWidget)
    , VST(new QTreeWidget)
    , lblAnzahl(new QLabel(QStringLiteral("Anzahl: 0")))
    , GroupBox_Felder(new QGroupBox(QStringLiteral("Feldauswahl")))
    , m_anonymizer(std::make_unique<TAnonymizer>(dm))
{
    setObjectName(QStringLiteral("FormAnonymisierung"));
    setWindowTitle(QStringLiteral("FormAnonymisierung"));
    const std::pair<QWidget *, const char *> namen[] = {{RB_RegNr, "RB_RegNr"},
                                                        {RB_Datum, "RB_Datum"},
                                                        {Panel_RegNr, "Panel_RegNr"},
                                                        {Panel_Datum, "Panel_Datum"},
                                                        {btnSelektieren, "btnSelektieren"},
                                                        {Button_Anonymize, "Button_Anonymize"},
                                                        {btnClose, "btnClose"},
                                                        {VSTSelect, "VSTSelect"},
                                                        {VST, "VST"},
                                                        {lblAnzahl, "lblAnzahl"},
                                                        {GroupBox_Felder, "GroupBox_Felder"}};
    for (const auto &[w, name] : namen)
        w->setObjectName(QLatin1String(name));

    auto *rl = new QGridLayout(Panel_RegNr);
    rl->addWidget(new QLabel(QStringLiteral("Reg.Nr / Reg. Jahr")), 0, 0, 1, 4);
    rl->addWidget(new QLabel(QStringLiteral("von")), 1, 0);
    rl->addWidget(edtRegNrVon, 1, 1);
    rl->addWidget(new QLabel(QStringLiteral("/")), 1, 2);
    rl->addWidget(edtRegJahrVon, 1, 3);
    rl->addWidget(new QLabel(QStringLiteral("bis")), 2, 0);
    rl->addWidget(edtRegNrBis, 2, 1);
    rl->addWidget(new QLabel(QStringLiteral("/")), 2, 2);
    rl->addWidget(edtRegJahrBis, 2, 3);
    auto *dl = new QGridLayout(Panel_Datum);
    dl->addWidget(new QLabel(QStringLiteral("Vertragsdatum")), 0, 0, 1, 2);
    dl->addWidget(new QLabel(QStringLiteral("von")), 1, 0);
    dl->addWidget(dtVon, 1, 1);
    dl->addWidget(new QLabel(QStringLiteral("bis")), 2, 0);
    dl->addWidget(dtBis, 2, 1);
    auto *kriterien = new QGroupBox(QStringLiteral("Selektionskriterien"));
    auto *kl = new QHBoxLayout(kriterien);
    // Both radio buttons end up with the same parent, the criteria box, and Qt makes them exclude
    // each other because of that. Moving one into another container would allow both to be on.
    kl->addWidget(RB_RegNr, 0, Qt::AlignTop);
    kl->addWidget(Panel_RegNr);
    kl->addWidget(RB_Datum, 0, Qt::AlignTop);
    kl->addWidget(Panel_Datum);
    kl->addWidget(btnSelektieren, 0, Qt::AlignBottom);

    auto *ergebnis = new QGroupBox(QStringLiteral("Selektionsergebnis"));
    VSTSelect->setHeaderLabels(
        {QStringLiteral("Reg. Nr"), QStringLiteral("Reg. Jahr"), QStringLiteral("Vertragsdatum")});
    VSTSelect->setRootIsDecorated(false);
    lblAnzahl->setStyleSheet(QStringLiteral("color: red"));
    auto *el = new QVBoxLayout(ergebnis);
    el->addWidget(VSTSelect);
    el->addWidget(lblAnzahl);

    VST->setHeaderLabels({QStringLiteral("Feld")});
    (new QVBoxLayout(GroupBox_Felder))->addWidget(VST);
    // Locked until btnSelektierenClick finds a hit, which is also when the tree gets its nodes.
    GroupBox_Felder->setEnabled(false);
    VST->setEnabled(false);

    auto *hinweis = new QLabel(QStringLiteral("Bitte beachten Sie, dass der hier gelöschte Inhalt permanent \n"
                                              "gelöscht ist und NICHT wiederhergestellt werden kann!\n"
                                              "Arbeiten Sie mit dieser Funktion nur wenn Sie sich sicher sind das \n"
                                              "die Daten gelöscht werden können."));
    hinweis->setObjectName(QStringLiteral("Hinweis"));
    hinweis->setStyleSheet(QStringLiteral("background-color: #ffffc0; color: black; padding: 4px"));

    auto *mitte = new QHBoxLayout;
    mitte->addWidget(ergebnis, 1);
    mitte->addWidget(GroupBox_Felder, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Button_Anonymize);
    knoepfe->addWidget(btnClose);
    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(kriterien);
    haupt->addLayout(mitte, 1);
    haupt->addWidget(hinweis);
    haupt->addLayout(knoepfe);
    resize(760, 560);

    connect(RB_RegNr, &QRadioButton::clicked, this, [this] { RadioButtonClick(RB_RegNr); });
    connect(RB_Datum, &QRadioButton::clicked, this, [this] { RadioButtonClick(RB_Datum); });
    connect(btnSelektieren, &QPushButton::clicked, this,
            [this] { Fehler_Anzeigen([this] { btnSelektierenClick(); }); });
    connect(Button_Anonymize, &QPushButton::clicked, this,
            [this] { Fehler_Anzeigen([this] { Button_AnonymizeClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // itemChanged also fires when code sets a check state, not only on a user's click.
    // baueFeldbaum blocks the signal for that reason, and VSTChecked guards itself with m_imHaken.
    connect(VST, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *k) { VSTChecked(k); });
    // setChecked emits no clicked signal, so the panels have to be set by a direct call.
    RB_RegNr->setChecked(true);
    RadioButtonClick(RB_RegNr);
    // Kept as a replaceable function and run when Rueckfrage asks, so the list is current at that
    // moment. It holds a reference to dm, which must live as long as the form.
    Verbundene_Programme = [&dm] {
        return TDBWart_Wartung(dm).Zeige_Verbindungen(Wartungsdatenbank::Quendra).benannte;
    };
}

TFormAnonymisierung::~TFormAnonymisierung() = default;

QDate TFormAnonymisierung::datum(const QDateEdit *feld)
{
    return feld->date() == kLeeresDatum ? QDate() : feld->date();
}

void TFormAnonymisierung::panelSetzen(QWidget *panel, bool an)
{
    panel->setEnabled(an);
    // A date field contains a line edit of its own. Searching direct children only leaves that
    // inner editor alone, so the dates are reset through setDate below.
    for (QLineEdit *e : panel->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        e->clear();
    for (QDateEdit *d : panel->findChildren<QDateEdit *>()) {
        d->setDate(kLeeresDatum);
        QPalette p = d->palette();
        // The colour is taken from the form's palette, not the field's own, which an earlier call
        // may have changed already.
        p.setColor(QPalette::Base, palette().color(an ? QPalette::Base : QPalette::Button));
        d->setPalette(p);
    }
}

// Derives one flag from the clicked button and sets the two panels to opposite states. A click on
// RB_Datum finds it checked, so regNr is false: the number panel is locked and the date panel
// opened. Both panels are emptied on the way, so no criteria of the other kind remain, and
// clicking the button already chosen clears its input too.
void TFormAnonymisierung::RadioButtonClick(QRadioButton *geklickt)
{
    const bool regNr = geklickt == RB_RegNr ? RB_RegNr->isChecked() : !RB_Datum->isChecked();
    panelSetzen(Panel_RegNr, regNr);
    panelSetzen(Panel_Datum, !regNr);
}

void TFormAnonymisierung::btnSelektierenClick()
{
    // Cleared before the search, so a search that throws leaves no old hits in the list.
    VSTSelect->clear();
    TAnonymizerSelektionskriterien k;
    k.RegNrVon = edtRegNrVon->text().trimmed();
    k.RegNrBis = edtRegNrBis->text().trimmed();
    k.RegJahrVon = edtRegJahrVon->text().trimmed();
    k.RegJahrBis = edtRegJahrBis->text().trimmed();
    // An untouched date field arrives as a null QDate, not as 30.12.1899.
    k.DatumVon = datum(dtVon);
    k.DatumBis = datum(dtBis);
    // Mode 1 selects by registration number and year, mode 2 by contract date.
    k.Modus = RB_RegNr->isChecked() ? 1 : 2;
    const TSelectTreeDataArray treffer = m_anonymizer->Selektieren(k);
    lblAnzahl->setText(QStringLiteral("Anzahl: %1").arg(treffer.size()));
    if (treffer.isEmpty())
        return;
    for (const TSelectTreeData &t : treffer)
        VSTSelect->addTopLevelItem(new QTreeWidgetItem({t.REG_NR, t.REG_JAHR, t.VERTRAGSDATUM}));
    GroupBox_Felder->setEnabled(true);
    VST->setEnabled(true);
    // The tree is built once; later selections keep the ticks the user has set.
    if (!m_baumGebaut)
        baueFeldbaum();
}

void TFormAnonymisierung::baueFeldbaum()
{
    // setCheckState runs before the index is stored in a node. Without the blocker VSTChecked
    // would read the missing index as 0 and change the first field's model.
    const QSignalBlocker still(VST);
    QTreeWidgetItem *gruppe = nullptr;
    std::vector<TFeldModel> &felder = m_anonymizer->Felder();
    for (size_t i = 0; i < felder.size(); ++i) {
        // A new group node starts whenever the caption differs from the previous field's, so
        // fields of one group must stand next to each other in Felder(). Captions A, A, B give two
        // group nodes; A, B, A would give three.
        if (!gruppe || gruppe->text(0) != felder[i].Gruppe) {
            gruppe = new QTreeWidgetItem(VST, {felder[i].Gruppe});
            gruppe->setFlags(gruppe->flags() | Qt::ItemIsUserCheckable);
            gruppe->setCheckState(0, Qt::Checked);
            gruppe->setData(0, kFeldmodellRolle, -1);
        }
        auto *knoten = new QTreeWidgetItem(gruppe, {felder[i].Beschriftung});
        knoten->setFlags(knoten->flags() | Qt::ItemIsUserCheckable);
        knoten->setCheckState(0, felder[i].Ausgewaehlt ? Qt::Checked : Qt::Unchecked);
        // The index stays valid only while Felder() keeps its order and size, as the tree is not
        // rebuilt.
        knoten->setData(0, kFeldmodellRolle, int(i));
    }
    m_baumGebaut = true;
}

// Compares the captions exactly and returns null when nothing fits. If a group caption occurs
// twice, an empty field caption gives the first group, while a field is looked for in the later
// one as well.
QTreeWidgetItem *TFormAnonymisierung::Knoten(const QString &gruppe, const QString &feld) const
{
    for (int g = 0; g < VST->topLevelItemCount(); ++g) {
        QTreeWidgetItem *k = VST->topLevelItem(g);
        if (k->text(0) != gruppe)
            continue;
        if (feld.isEmpty())
            return k;
        for (int c = 0; c < k->childCount(); ++c)
            if (k->child(c)->text(0) == feld)
                return k->child(c);
    }
    return nullptr;
}

void TFormAnonymisierung::VSTChecked(QTreeWidgetItem *knoten)
{
    // The setCheckState calls below fire itemChanged again before they return; the flag ends those
    // nested calls at once.
    if (m_imHaken)
        return;
    m_imHaken = true;
    std::vector<TFeldModel> &felder = m_anonymizer->Felder();
    const bool an = knoten->checkState(0) != Qt::Unchecked;
    const int modell = knoten->data(0, kFeldmodellRolle).toInt();
    // A group node hands its state to its children and to their models. The models are written
    // here directly, because the nested signals from the children are ignored.
    if (modell < 0) {
        for (int c = 0; c < knoten->childCount(); ++c) {
            knoten->child(c)->setCheckState(0, an ? Qt::Checked : Qt::Unchecked);
            felder[size_t(knoten->child(c)->data(0, kFeldmodellRolle).toInt())].Ausgewaehlt = an;
        }
    } else {
        felder[size_t(modell)].Ausgewaehlt = an;
        // The group's mark is display only: it has no model, and what gets deleted depends on the
        // Ausgewaehlt flags of the fields.
        if (an && knoten->parent())
            knoten->parent()->setCheckState(0, Qt::PartiallyChecked);
    }
    m_imHaken = false;
}

QString TFormAnonymisierung::Rueckfrage() const
{
    // One contract needs the singular: 1 gives "Bei 1 Vertrag", 3 gives "Bei 3 Verträgen".
    QString text = m_anonymizer->Anzahl() == 1
                       ? QStringLiteral("Bei 1 Vertrag wird gelöscht:\n")
                       : QStringLiteral("Bei %1 Verträgen wird gelöscht:\n").arg(m_anonymizer->Anzahl());
    for (const QString &zeile : m_anonymizer->Zusammenfassung())
        text += QStringLiteral("- %1\n").arg(zeile);
    QStringList verbunden;
    bool bekannt = true;
    // A failed query must not block the question, nor look like an empty list. It clears bekannt,
    // and the text then says that the connections could not be determined.
    try {
        verbunden = Verbundene_Programme ? Verbundene_Programme() : QStringList();
    } catch (const std::exception &) {
        bekannt = false;
    }
    if (!bekannt)
        text += QStringLiteral("\nWer mit der Datenbank verbunden ist, ließ sich nicht ermitteln.\n");
    else if (verbunden.isEmpty())
        text += QStringLiteral("\nKein Arbeitsplatz ist mit der Datenbank verbunden.\n");
    else
        text += QStringLiteral("\nMit der Datenbank verbunden sind:\n  %1\nEin dort geöffneter Vertrag kann seine "
                               "Angaben beim Speichern zurückschreiben: lassen Sie die Verträge vorher schließen.\n")
                    .arg(verbunden.join(QStringLiteral("\n  ")));
    return text + QStringLiteral("\nBitte beachten Sie das die Daten unwiderruflich gelöscht werden!\nFortfahren?");
}

// Checks the selection first, then the ticked fields, and asks the question only when both are
// there. Anything but OK returns before data is touched.
void TFormAnonymisierung::Button_AnonymizeClick()
{
    if (m_anonymizer->Ist_Leer()) {
        MessageDlg(QStringLiteral("Sie haben keine Daten selektiert."), MessageType::Information, DialogButton::Ok);
        return;
    }
    if (m_anonymizer->Zusammenfassung().isEmpty()) {
        MessageDlg(QStringLiteral("Sie haben keine Felder ausgewählt."), MessageType::Information, DialogButton::Ok);
        return;
    }
    if (MessageDlg(Rueckfrage(), MessageType::Warning, DialogButton::Ok | DialogButton::Cancel) != ModalResult::Ok)
        return;
    {
        // The wait display is bound to this inner block, so it is gone before the closing message
        // appears, and also when Anonymisieren throws.
        const auto warten = Dialogs::current().showWait(QStringLiteral("Anonymisiere Daten ..."));
        m_anonymizer->Anonymisieren();
    }
    // The count is read after the run, so Anonymisieren has to leave it standing.
    MessageDlg(QStringLiteral("Anonymisierung von %1 Verträgen abgeschlossen.").arg(m_anonymizer->Anzahl()),
               MessageType::Information, DialogButton::Ok);
}

} // namespace qz::dbwart
