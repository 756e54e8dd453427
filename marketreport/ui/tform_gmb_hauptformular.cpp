/*
 * Builds the window for one market report and moves its data between the row in table GMB, the
 * TInhaltsverzeichnis tree and the widgets. The tree holds the working state: the fields at the
 * top, the actions and the dialogs change it, and Bericht_Speichern reads from it, not from the
 * fields. Set_ID_GMB has to come before FormShow, which loads row and outline and sets m_geladen;
 * without that flag nothing is written. Commands that open a dialog or remove an entry first
 * remember the focused node, release the focus and set it again afterwards. Closing runs through
 * done, which saves once and then empties the tree.
 */
#include "marketreport/ui/tform_gmb_hauptformular.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "marketreport/entries/profilselektion.h"
#include "marketreport/outline/tdm_gmbtextbausteine.h"
#include "marketreport/store/gmb_zeilen.h"
#include "marketreport/store/tindividualeinstellungen.h"
#include "marketreport/ui/gliederungsansicht.h"
#include "marketreport/ui/tform_gmb_vorlageauswaehlen.h"
#include "marketreport/ui/tform_gmbbaujahrsgruppen.h"
#include "marketreport/ui/tformgmbtexterzeugung.h"
#include "marketreport/ui/tformrtfeingabe.h"
#include "platform/firebird/transaction.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

using namespace qz;

namespace {

// The construction-year columns of the report row: built-up plots, then
// condominiums with the suffix "_WTE".
QStringList Gruppenspalten(const QString &Endung)
{
    QStringList s;
    // Group 2 has only a lower bound and group 6 only an upper one, while groups 3 to 5 have both;
    // with BJ_NEUBAU that makes nine names per block. With the ending "_WTE" the first one becomes
    // BJ_GR2_VON_WTE.
    for (const char *n : {"BJ_GR2_VON", "BJ_GR3_BIS", "BJ_GR3_VON", "BJ_GR4_BIS", "BJ_GR4_VON", "BJ_GR5_BIS",
                          "BJ_GR5_VON", "BJ_GR6_BIS", "BJ_NEUBAU"})
        s << QLatin1String(n) + Endung;
    return s;
}

// Twice nine year columns and two flags, 20 names in all. The list feeds both the SELECT of
// Bericht_Laden and the UPDATE of Bericht_Speichern, where each name is also the parameter name,
// so a column added here needs a value of the same name in the parameter map there.
QStringList Alle_Gruppenspalten()
{
    return Gruppenspalten({}) + Gruppenspalten(QStringLiteral("_WTE"))
           + QStringList {QStringLiteral("USE_BAUJAHR_FIKTIV"), QStringLiteral("USE_BAUJAHR_FIKTIV_WTE")};
}

// The groups of one block from the row (the defaults stay while the row has none).
void Gruppen_Lesen(const QVariantMap &Z, const QString &E, Baujahrsgruppen &B)
{
    // Appends the block's ending, so the code below names each column once for both blocks:
    // BJ_NEUBAU is read as BJ_NEUBAU or as BJ_NEUBAU_WTE.
    const auto v = [&](const QString &n) { return Z.value(n + E); };
    // Only when all three outer bounds are null does the row count as having no groups. If just
    // one of them is filled, the block is read from the row and a null among the other two arrives
    // as 0.
    if (v(QStringLiteral("BJ_GR6_BIS")).isNull() && v(QStringLiteral("BJ_NEUBAU")).isNull()
        && v(QStringLiteral("BJ_GR2_VON")).isNull())
        return;
    B.Set_GR2_VON(v(QStringLiteral("BJ_GR2_VON")).toInt());
    for (int g = 3; g <= 5; ++g) {
        const QVariant von = v(QStringLiteral("BJ_GR%1_VON").arg(g)), bis = v(QStringLiteral("BJ_GR%1_BIS").arg(g));
        // A middle group needs both bounds; with one of them null it is removed instead of being
        // left half open.
        if (von.isNull() || bis.isNull())
            B.Loeschen(g);
        else {
            B.Set_VON(g, von.toInt());
            B.Set_BIS(g, bis.toInt());
        }
    }
    B.Set_GR6_BIS(v(QStringLiteral("BJ_GR6_BIS")).toInt());
    B.Set_Neubau(v(QStringLiteral("BJ_NEUBAU")).toInt());
}

// Counterpart of Gruppen_Lesen: puts the nine values of one block into the parameter map P under
// their column names, ending included.
void Gruppen_Schreiben(const Baujahrsgruppen &B, const QString &E, QVariantMap &P)
{
    P.insert(QStringLiteral("BJ_GR2_VON") + E, B.Get_GR2_VON());
    for (int g = 3; g <= 5; ++g) {
        // A group that is not set goes out as null in both columns, which is what Gruppen_Lesen
        // turns back into a removed group. A 0 would come back as a real year.
        const bool gesetzt = B.Gesetzt(g);
        P.insert(QStringLiteral("BJ_GR%1_VON").arg(g) + E, gesetzt ? QVariant(B.Get_VON(g)) : QVariant());
        P.insert(QStringLiteral("BJ_GR%1_BIS").arg(g) + E, gesetzt ? QVariant(B.Get_BIS(g)) : QVariant());
    }
    P.insert(QStringLiteral("BJ_GR6_BIS") + E, B.Get_GR6_BIS());
    P.insert(QStringLiteral("BJ_NEUBAU") + E, B.Get_Neubau());
}

} // namespace

// Builds the widgets first, then tree and view, then actions and buttons. The order matters: the
// view is given the tree, the outline widget, the comment editor and the upper panel, and the
// action groups copy pointers that must already be set. No report is loaded here.
TForm_GMB_Hauptformular::TForm_GMB_Hauptformular(QWidget *owner, gmb::Eintragsdienste &Dienste,
                                                 gmb::Editordienste &Editoren, TDM_Grundstuecksmarktbericht &Modul,
                                                 Einstellungsdienst &Einstellungen, Anmeldedienst &Anmeldung)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
    , m_einstellungen(Einstellungen)
    , m_anmeldung(Anmeldung)
    , m_transaktion(Dienste.Datenbank.Create_IBTransaction())
    , m_bausteine(std::make_unique<TDM_GmbTextbausteine>(Dienste.Datenbank))
{
    setObjectName(QStringLiteral("Form_GMB_Hauptformular"));
    setWindowTitle(QStringLiteral("Grundstücksmarktbericht"));
    setProperty("HelpContext", 801170);
    setSizeGripEnabled(true);
    // ActionAddExecute compares the result with QDialog::Accepted, so a replacement has to return
    // a dialog code as exec does.
    Dialog_Zeigen = [](QDialog &d) { return d.exec(); };

    // the committees by key
    try {
        // A transaction of its own, finished before the constructor goes on, keeps this lookup
        // apart from m_transaktion. If it fails, the window still opens; the lists stay empty and
        // Set_GAAKennung shows the bare number.
        const auto t = Dienste.Datenbank.Create_IBTransaction();
        t->start();
        for (const QVariantMap &z :
             gmb::Zeilen_Lesen(Dienste.Datenbank.Hauptdatenbank(), *t,
                               QStringLiteral("SELECT ID,BEZ,SORT_ORDER FROM N_GUTACHTERAUSSCHUSSKENNUNG"))) {
            // The two lists run in parallel: the name at a position belongs to the key at the same
            // position. Set_GAAKennung relies on this, so both must be filled together.
            m_kennungIDs << z.value(QStringLiteral("ID")).toString();
            m_kennungNamen << z.value(QStringLiteral("BEZ")).toString();
        }
        t->commit();
    } catch (const std::exception &) { }

    // the report at the top
    auto *kopf = new QGridLayout;
    lblBezeichnung = new QLabel(QStringLiteral("Bezeichnung des Grundstückmarktberichts"), this);
    edtBezeichnung = new QLineEdit(this);
    edtBezeichnung->setObjectName(QStringLiteral("edtBezeichnung"));
    edtJahr = new QSpinBox(this);
    edtJahr->setObjectName(QStringLiteral("edtJahr"));
    edtJahr->setRange(1900, 2999);
    edtAnzahl = new QSpinBox(this);
    edtAnzahl->setObjectName(QStringLiteral("edtAnzahl"));
    edtAnzahl->setRange(1, 99);
    kopf->addWidget(lblBezeichnung, 0, 0);
    kopf->addWidget(new QLabel(QStringLiteral("Berichtsjahr"), this), 0, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Zeitreihen über"), this), 0, 2);
    kopf->addWidget(edtBezeichnung, 1, 0);
    kopf->addWidget(edtJahr, 1, 1);
    auto *anzahl = new QHBoxLayout;
    anzahl->addWidget(edtAnzahl);
    anzahl->addWidget(new QLabel(QStringLiteral("Jahre"), this));
    kopf->addLayout(anzahl, 1, 2);
    kopf->setColumnStretch(0, 1);
    kopf->setHorizontalSpacing(12);

    // the outline on the left
    auto *links = new QWidget(this);
    auto *l = new QVBoxLayout(links);
    l->setContentsMargins(0, 0, 0, 0);
    auto *titel = new QLabel(QStringLiteral(" Inhaltsverzeichnis "), links);
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    auto *werkzeuge = new QHBoxLayout;
    ToolBar1 = new QToolBar(links);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    PanelGAAKennung = new QWidget(links);
    PanelGAAKennung->setObjectName(QStringLiteral("PanelGAAKennung"));
    auto *gaa = new QHBoxLayout(PanelGAAKennung);
    gaa->setContentsMargins(0, 0, 0, 0);
    gaa->addWidget(new QLabel(QStringLiteral("GAA-Kennung"), PanelGAAKennung));
    edtGAAKennung = new QLineEdit(PanelGAAKennung);
    edtGAAKennung->setObjectName(QStringLiteral("edtGAAKennung"));
    gaa->addWidget(edtGAAKennung);
    // Disabling the panel disables the field in it too: the committee code is shown here but
    // cannot be typed. Its text comes from Set_GAAKennung.
    PanelGAAKennung->setEnabled(false);
    // the title with the committee code, the tools below
    werkzeuge->addWidget(titel);
    werkzeuge->addStretch(1);
    werkzeuge->addWidget(PanelGAAKennung);
    ToolBar1->setIconSize(QSize(16, 16));
    VTInhaltsverzeichnis = new QTreeView(links);
    VTInhaltsverzeichnis->setObjectName(QStringLiteral("VTInhaltsverzeichnis"));
    // Without this policy the view would not emit customContextMenuRequested, and the menu
    // connected further down would not open.
    VTInhaltsverzeichnis->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addLayout(werkzeuge);
    l->addWidget(ToolBar1);
    l->addWidget(VTInhaltsverzeichnis, 1);

    // the entry's editor and the comment on the right
    auto *rechts = new QSplitter(Qt::Vertical, this);
    rechts->setObjectName(QStringLiteral("PanelInformation"));
    PanelInfoOben = new QWidget(rechts);
    PanelInfoOben->setObjectName(QStringLiteral("PanelInfoOben"));
    auto *info = new QVBoxLayout(PanelInfoOben);
    info->setContentsMargins(0, 0, 0, 0);
    PanelRTF = new QGroupBox(QStringLiteral(" Kommentar "), rechts);
    PanelRTF->setObjectName(QStringLiteral("PanelRTF"));
    auto *rtf = new QVBoxLayout(PanelRTF);
    m_rtf = new TFormRTFEingabe(*m_bausteine, PanelRTF);
    rtf->addWidget(m_rtf);
    m_rtf->show();
    rechts->addWidget(PanelInfoOben);
    rechts->addWidget(PanelRTF);
    // Extra height is shared three to one between the entry's editor and the comment.
    rechts->setStretchFactor(0, 3);
    rechts->setStretchFactor(1, 1);

    // the right side keeps its room while no editor is open
    rechts->setMinimumWidth(380);
    auto *mitte = new QSplitter(Qt::Horizontal, this);
    // Keeps the user from dragging either side of the splitter down to nothing.
    mitte->setChildrenCollapsible(false);
    mitte->addWidget(links);
    mitte->addWidget(rechts);
    mitte->setStretchFactor(0, 2);
    mitte->setStretchFactor(1, 3);
    // the outline and the editors take what the window has (it is not
    // shrunk to its content), the editors the larger part
    mitte->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mitte->setSizes({400, 600});
    // Inserting at positions 0 and 1 puts the report fields and the splitter above what the base
    // dialog's layout already holds. The stretch of 1 lets the splitter take the spare height.
    Hauptlayout->insertLayout(0, kopf);
    Hauptlayout->insertWidget(1, mitte, 1);

    // the outline and its view
    m_baum = std::make_unique<TInhaltsverzeichnis>(Dienste, Modul);
    m_ansicht = std::make_unique<Gliederungsansicht>(*m_baum, VTInhaltsverzeichnis, m_rtf, PanelInfoOben, Editoren);
    VTInhaltsverzeichnis->header()->setVisible(true);

    // the actions of the tool bar and the context menu
    const auto aktion = [&](const char *name, const QString &text, const QString &hinweis, auto tun) {
        // A name missing from this table raises no error: value() then yields the enum's zero
        // value and the action gets that unrelated icon. A new action therefore needs its entry
        // here.
        static const QMap<QByteArray, QStyle::StandardPixmap> kBilder = {
            {"ActionSelectAll", QStyle::SP_DialogApplyButton},
            {"ActionUnselectAll", QStyle::SP_DialogResetButton},
            {"ActionInhaltsverzeichnisAufklappen", QStyle::SP_ToolBarVerticalExtensionButton},
            {"ActionInhaltsverzeichnisEinklappen", QStyle::SP_TitleBarShadeButton},
            {"ActionEintragLinks", QStyle::SP_ArrowLeft},
            {"ActionEintragOben", QStyle::SP_ArrowUp},
            {"ActionEintragUnten", QStyle::SP_ArrowDown},
            {"ActionEintragRechts", QStyle::SP_ArrowRight},
            {"ActionAdd", QStyle::SP_FileDialogNewFolder},
            {"ActionDelete", QStyle::SP_TrashIcon}};
        auto *a = new QAction(style()->standardIcon(kBilder.value(name)), text, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hinweis);
        a->setStatusTip(hinweis);
        // With the window as context object the connection ends together with it, so the handlers
        // can use its members through the captured pointer.
        connect(a, &QAction::triggered, this, tun);
        return a;
    };
    ActionSelectAll =
        aktion("ActionSelectAll", QStringLiteral("alle aus&wählen"),
               QStringLiteral("Alle Inhaltsverzeichniseinträge auswählen"), [this] { m_baum->Alle_Auswaehlen(); });
    ActionUnselectAll =
        aktion("ActionUnselectAll", QStringLiteral("alle a&bwählen"),
               QStringLiteral("Alle Inhaltsverzeichniseinträge abwählen"), [this] { m_baum->Alle_Abwaehlen(); });
    ActionInhaltsverzeichnisAufklappen =
        aktion("ActionInhaltsverzeichnisAufklappen", QStringLiteral("Inhaltsverzeichnis auf&klappen"),
               QStringLiteral("Inhaltsverzeichnis komplett aufklappen"), [this] { VTInhaltsverzeichnis->expandAll(); });
    ActionInhaltsverzeichnisEinklappen =
        aktion("ActionInhaltsverzeichnisEinklappen", QStringLiteral("Inhaltsverzeichnis zusammen&falten"),
               QStringLiteral("Kompletten Inhaltsverzeichnisbaum zusammenfalten"),
               [this] { VTInhaltsverzeichnis->collapseAll(); });
    // The four moves differ only in the tree method handed to Verschieben, which looks up the
    // focused entry and restores the focus.
    ActionEintragLinks =
        aktion("ActionEintragLinks", QStringLiteral("Gliederungspunkt eine Ebene nach &oben"),
               QStringLiteral("Den Gliederungspunkt im Inhaltsverzeichnis ein Ebene nach oben verschieben."),
               [this] { Verschieben(&TInhaltsverzeichnis::Eintrag_Links); });
    ActionEintragOben =
        aktion("ActionEintragOben", QStringLiteral("Gliederungspunkt eine &Stufe nach oben"),
               QStringLiteral("Den Gliederungspunkt im Inhaltsverzeichnis eine Stufe nach oben verschieben."),
               [this] { Verschieben(&TInhaltsverzeichnis::Eintrag_Oben); });
    ActionEintragUnten =
        aktion("ActionEintragUnten", QStringLiteral("Gliederungspunkt eine Stufe nach un&ten"),
               QStringLiteral("Den Gliederungspunkt im Inhaltsverzeichnis eine Stufe nach unten verschieben."),
               [this] { Verschieben(&TInhaltsverzeichnis::Eintrag_Unten); });
    ActionEintragRechts =
        aktion("ActionEintragRechts", QStringLiteral("Gliederungspunkt eine Ebene nach &unten"),
               QStringLiteral("Den Gliederungspunkt im Inhaltsverzeichnis ein Ebene nach unten verschieben."),
               [this] { Verschieben(&TInhaltsverzeichnis::Eintrag_Rechts); });
    ActionAdd = aktion("ActionAdd", QStringLiteral("Gliederungspunkt &hinzufügen"),
                       QStringLiteral("Einen neuen Gliederungspunkt anlegen"), [this] { ActionAddExecute(); });
    ActionDelete = aktion("ActionDelete", QStringLiteral("Gliederungspunkt &entfernen"),
                          QStringLiteral("Aktuellen Gliederungspunkt aus dem Inhaltsverzeichnis entfernen."),
                          [this] { ActionDeleteExecute(); });
    // The lists hold copies of the pointers, so they can be built only after all ten actions
    // exist.
    const QList<QList<QAction *>> gruppen = {
        {ActionSelectAll, ActionUnselectAll},
        {ActionInhaltsverzeichnisAufklappen, ActionInhaltsverzeichnisEinklappen},
        {ActionEintragLinks, ActionEintragOben, ActionEintragUnten, ActionEintragRechts},
        {ActionAdd, ActionDelete}};
    auto *menue = new QMenu(this);
    // The menu has the same groups as the tool bar, but in the third one the step to the right
    // comes before the step down.
    const QList<QList<QAction *>> menuegruppen = {
        gruppen[0],
        gruppen[1],
        {ActionEintragLinks, ActionEintragOben, ActionEintragRechts, ActionEintragUnten},
        gruppen[3]};
    // One index runs through both lists, so menuegruppen needs as many groups as gruppen. A
    // separator goes before each group but the first.
    for (qsizetype i = 0; i < gruppen.size(); ++i) {
        if (i > 0) {
            ToolBar1->addSeparator();
            menue->addSeparator();
        }
        ToolBar1->addActions(gruppen[i]);
        menue->addActions(menuegruppen[i]);
    }
    // For a scrolling view the signal's position is relative to the viewport, not to the whole
    // widget. Mapping it through the view itself would shift the menu by the height of the header.
    connect(VTInhaltsverzeichnis, &QWidget::customContextMenuRequested, this,
            [this, menue](const QPoint &p) { menue->popup(VTInhaltsverzeichnis->viewport()->mapToGlobal(p)); });

    // the buttons
    btnTextdokument = new TQZBitBtn(QStringLiteral("&Grundstücksmarktbericht ausgeben"), Panel_X);
    btnTextdokument->setObjectName(QStringLiteral("btnTextdokument"));
    btnExceldokument = new TQZBitBtn(QStringLiteral("&Selektionsergebnisse ausgeben"), Panel_X);
    btnExceldokument->setObjectName(QStringLiteral("btnExceldokument"));
    btnBaujahrsgruppen = new TQZBitBtn(QStringLiteral("Baujahrs&gruppen"), Panel_X);
    btnBaujahrsgruppen->setObjectName(QStringLiteral("btnBaujahrsgruppen"));
    // Positions 0 to 2 place the three buttons before those the button row already holds.
    Knopfleiste->insertWidget(0, btnTextdokument);
    Knopfleiste->insertWidget(1, btnExceldokument);
    Knopfleiste->insertWidget(2, btnBaujahrsgruppen);
    // The window has no way to discard changes: done saves whatever the result code is. So the OK
    // button reads as closing and Cancel is hidden.
    Button_OK->setText(QStringLiteral("S&chließen"));
    Button_Cancel->hide();
    BitBtn_Std_Help->setProperty("HelpContext", 801170);
    connect(btnTextdokument, &QPushButton::clicked, this, [this] { Ausgabe(0); });
    connect(btnExceldokument, &QPushButton::clicked, this, [this] { Ausgabe(1); });
    connect(btnBaujahrsgruppen, &QPushButton::clicked, this, [this] { btnBaujahrsgruppenClick(); });
    connect(edtBezeichnung, &QLineEdit::editingFinished, this, [this] { edtBezeichnungExit(); });
    // Until the report is loaded, a change of the number must not reach the tree. Later, when
    // FormShow puts the loaded year into the field, the signal passes it back to the tree it came
    // from.
    connect(edtJahr, &QSpinBox::valueChanged, this, [this](int j) {
        if (m_geladen)
            m_baum->Set_Jahr(j);
    });
    connect(edtAnzahl, &QSpinBox::valueChanged, this, [this](int n) {
        if (m_geladen)
            m_baum->Set_Anzahl(n);
    });
    setMinimumSize(640, 480);
    // on a screen wider than the designed window (a notebook's 1366 pixels)
    // the window takes its width, so that the editors' previews show a
    // table of five years and its change whole
    int breite = 1016;
    // The window's own screen is asked first, then the primary one. A width of 1920 gives 1366,
    // 1280 stays 1280, and 800 gives 1016, as the designed width is the lower limit. With no
    // screen at all 1016 remains too.
    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        breite = std::clamp(s->availableGeometry().width(), breite, 1366);
    resize(breite, 734);
}

// Saves nothing; that is the work of done. A window destroyed without it loses the changes not yet
// written.
TForm_GMB_Hauptformular::~TForm_GMB_Hauptformular()
{
    // The view refers to the tree and to nodes in it, so it goes first.
    m_ansicht.reset();
    m_baum.reset();
    // Loading and saving commit before they return, so a transaction still open here was left in
    // the middle of its work and is undone.
    if (m_transaktion && m_transaktion->inTransaction())
        m_transaktion->rollback();
}

// Has to be set before FormShow, because Bericht_Laden selects the row by this number and
// Bericht_Speichern updates by it.
void TForm_GMB_Hauptformular::Set_ID_GMB(int ID)
{
    m_baum->Set_ID_GMB(ID);
}

int TForm_GMB_Hauptformular::Get_ID_GMB() const
{
    return m_baum->Get_ID_GMB();
}

void TForm_GMB_Hauptformular::Set_Bezeichnung(const QString &Bezeichnung)
{
    m_baum->Set_Bezeichnung(Bezeichnung);
}

QString TForm_GMB_Hauptformular::Get_Bezeichnung() const
{
    return m_baum->Get_Bezeichnung();
}

// Hands the code to the tree and shows its name. With the keys "7" and "12", code 12 is found at
// position 1 and the name at position 1 is shown; a code that is not in the list appears as its
// number.
void TForm_GMB_Hauptformular::Set_GAAKennung(int Kennung)
{
    m_baum->Set_GAAKennung(Kennung);
    const qsizetype i = m_kennungIDs.indexOf(QString::number(Kennung));
    edtGAAKennung->setText(i < 0 ? QString::number(Kennung) : m_kennungNamen.value(i));
}

// The order counts: the fields are filled from the tree and so come after the load. If the load
// throws, focus and fields are left as they were.
void TForm_GMB_Hauptformular::FormShow()
{
    TForm_StdDlg::FormShow();
    // The upper panel starts hidden; it has nothing to show before an entry has the focus.
    PanelInfoOben->hide();
    Bericht_Laden();
    if (!m_baum->Wurzeln().empty())
        Fokus_Setzen(m_baum->index(0, 0));
    edtBezeichnung->setText(Get_Bezeichnung());
    edtJahr->setValue(m_baum->Get_Jahr());
    edtAnzahl->setValue(m_baum->Get_Anzahl());
    // Decided only after the load, since the code comes from the row; a report without one shows
    // no panel.
    PanelGAAKennung->setVisible(m_baum->GAAKennung_Gesetzt());
}

// Reads row and outline in one transaction and throws when the row does not exist or a step fails.
// The caller gets the exception after the transaction has ended.
void TForm_GMB_Hauptformular::Bericht_Laden()
{
    if (!m_transaktion->inTransaction())
        m_transaktion->start();
    try {
        const QList<QVariantMap> z = gmb::Zeilen_Lesen(
            m_dienste.Datenbank.Hauptdatenbank(), *m_transaktion,
            QStringLiteral("SELECT BEZEICHNUNG, JAHR, ANZAHL, GUTACHTERAUSSCHUSSKENNUNG, ")
                + Alle_Gruppenspalten().join(QStringLiteral(", ")) + QStringLiteral(" FROM GMB WHERE ID=:ID"),
            {{QStringLiteral("ID"), Get_ID_GMB()}});
        // An empty result means there is no report with this number. Going on would present a
        // window with nothing behind it.
        if (z.isEmpty())
            throw Exception(QStringLiteral("Der angeforderte GMB konnte in der Datenbank nicht gefunden werden."));
        const QVariantMap &r = z.first();
        m_baum->Set_Bezeichnung(r.value(QStringLiteral("BEZEICHNUNG")).toString());
        m_baum->Set_Jahr(r.value(QStringLiteral("JAHR")).toInt());
        m_baum->Set_Anzahl(r.value(QStringLiteral("ANZAHL")).toInt());
        // The flags are numbers in the table; null is read as 0 and so means off.
        m_baum->Einstellungen.Fiktives_Baujahr = r.value(QStringLiteral("USE_BAUJAHR_FIKTIV")).toInt() != 0;
        m_baum->Einstellungen.Fiktives_Baujahr_WTE = r.value(QStringLiteral("USE_BAUJAHR_FIKTIV_WTE")).toInt() != 0;
        Gruppen_Lesen(r, {}, m_baum->Einstellungen.Bebaut);
        Gruppen_Lesen(r, QStringLiteral("_WTE"), m_baum->Einstellungen.WTE);
        // With null the setter is not called at all, so that a missing code is not taken for code
        // 0.
        if (!r.value(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG")).isNull())
            Set_GAAKennung(r.value(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG")).toInt());
        m_baum->Laden(*m_transaktion);
        // Set last, so that a failure anywhere above leaves it false and the half-filled tree is
        // not written over the report on closing.
        m_geladen = true;
    } catch (...) {
        // Ends the transaction on the way out as well, so that none stays open behind the
        // exception and a later start finds it free.
        m_transaktion->commit();
        throw;
    }
    m_transaktion->commit();
}

// Writes the report's own row in a single UPDATE from the tree's values; the entries of the
// outline are saved separately by the tree's Speichern. The committee code is read but not written
// back.
void TForm_GMB_Hauptformular::Bericht_Speichern()
{
    // Without a load the tree holds only its initial values, and writing them would replace the
    // stored ones.
    if (!m_geladen) {
        MessageDlg(QStringLiteral("Die Änderungen (Bezeichnung, Jahr) konnten nicht geschrieben werden,\r\nda kein "
                                  "Bericht aus der Datenbank geladen wurde."),
                   MessageType::Error, DialogButton::Ok);
        return;
    }
    if (!m_transaktion->inTransaction())
        m_transaktion->start();
    // The keys have to match the parameter names of the statement below. The two flags go out as 0
    // or 1, the form in which Bericht_Laden reads them.
    QVariantMap p {{QStringLiteral("ID"), Get_ID_GMB()},
                   {QStringLiteral("BEZEICHNUNG"), Get_Bezeichnung()},
                   {QStringLiteral("JAHR"), m_baum->Get_Jahr()},
                   {QStringLiteral("ANZAHL"), m_baum->Get_Anzahl()},
                   {QStringLiteral("USE_BAUJAHR_FIKTIV"), int(m_baum->Einstellungen.Fiktives_Baujahr)},
                   {QStringLiteral("USE_BAUJAHR_FIKTIV_WTE"), int(m_baum->Einstellungen.Fiktives_Baujahr_WTE)}};
    Gruppen_Schreiben(m_baum->Einstellungen.Bebaut, {}, p);
    Gruppen_Schreiben(m_baum->Einstellungen.WTE, QStringLiteral("_WTE"), p);
    QStringList zuweisungen {QStringLiteral("BEZEICHNUNG=:BEZEICHNUNG"), QStringLiteral("JAHR=:JAHR"),
                             QStringLiteral("ANZAHL=:ANZAHL")};
    // Column and parameter share their name, so BJ_NEUBAU becomes "BJ_NEUBAU=:BJ_NEUBAU". The
    // names are constants of this file; the values travel as parameters and are not put into the
    // text.
    for (const QString &s : Alle_Gruppenspalten())
        zuweisungen << s + QStringLiteral("=:") + s;
    try {
        gmb::Zeilen_Lesen(m_dienste.Datenbank.Hauptdatenbank(), *m_transaktion,
                          QStringLiteral("UPDATE GMB SET ") + zuweisungen.join(QStringLiteral(", "))
                              + QStringLiteral(" WHERE ID=:ID"),
                          p);
    } catch (const std::exception &e) {
        // The error is shown and not passed on, so a caller such as done still goes on to save the
        // outline.
        MessageDlg(QStringLiteral("Die Änderungen (Bezeichnung, Jahr, Anzahl) konnten nicht geschrieben werden.\r\n"
                                  "Fehler: ")
                       + Meldung_Von(e),
                   MessageType::Error, DialogButton::Ok);
    }
    m_transaktion->commit();
}

// Checks the typed name and hands it to the tree only when it passes. Runs when editing of the
// field ends and once more from done, for a name that was not taken yet. A refused name leaves the
// earlier one in the tree.
void TForm_GMB_Hauptformular::edtBezeichnungExit()
{
    const QString text = edtBezeichnung->text();
    // Exactly 50 characters are still accepted. The text stays in the field so that it can be
    // shortened.
    if (text.size() > 50) {
        MessageDlg(
            QStringLiteral("Die Bezeichnung des Grundstücksmarktberichtes darf nicht länger als 50 Zeichen sein!"),
            MessageType::Information, DialogButton::Ok);
        edtBezeichnung->setFocus();
        return;
    }
    try {
        const auto t = m_dienste.Datenbank.Create_IBTransaction();
        t->start();
        // The report itself is left out of the count; otherwise a name already stored for it would
        // be reported as taken. Spaces at both ends are dropped for the comparison.
        const QList<QVariantMap> z =
            gmb::Zeilen_Lesen(m_dienste.Datenbank.Hauptdatenbank(), *t,
                              QStringLiteral("SELECT COUNT(ID) AS ANZAHL FROM GMB WHERE BEZEICHNUNG=:BEZEICHNUNG AND "
                                             "(NOT ID=:ID)"),
                              {{QStringLiteral("BEZEICHNUNG"), text.trimmed()}, {QStringLiteral("ID"), Get_ID_GMB()}});
        t->commit();
        if (!z.isEmpty() && z.first().value(QStringLiteral("ANZAHL")).toInt() > 0) {
            MessageDlg(QStringLiteral("Es existiert bereits ein Grundstücksmarktbericht mit der angegebenen "
                                      "Bezeichnung.\r\nBitte wählen Sie eine andere Bezeichnung."),
                       MessageType::Information, DialogButton::Ok);
            // Unlike a name that is too long, a duplicate is replaced in the field by the last
            // accepted name.
            edtBezeichnung->setText(Get_Bezeichnung());
            edtBezeichnung->setFocus();
            return;
        }
    } catch (const std::exception &) {
        // the name is taken without the check
    }
    Set_Bezeichnung(text);
}

// Leaves no entry selected or current and passes an invalid index to the view. Callers that still
// need the entry must fetch it from Fokus() beforehand.
void TForm_GMB_Hauptformular::Fokus_Loesen()
{
    VTInhaltsverzeichnis->selectionModel()->clearSelection();
    // NoUpdate moves only the current index and does not touch the selection, hence the separate
    // clearing before it.
    VTInhaltsverzeichnis->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    m_ansicht->Baum_Change({});
}

// Makes the entry both current and the only selected one, then brings it into view. An invalid
// index is ignored, so the result of a lookup can be passed in unchecked.
void TForm_GMB_Hauptformular::Fokus_Setzen(const QModelIndex &Index)
{
    if (!Index.isValid())
        return;
    VTInhaltsverzeichnis->selectionModel()->setCurrentIndex(Index, QItemSelectionModel::ClearAndSelect);
    VTInhaltsverzeichnis->scrollTo(Index);
}

void TForm_GMB_Hauptformular::Verschieben(bool (TInhaltsverzeichnis::*Schritt)(TInhaltsverzeichnis::Knoten &))
{
    TInhaltsverzeichnis::Knoten *k = m_ansicht->Fokus();
    if (!k)
        return;
    // After a move the entry has another row or parent, so its index is asked for anew from the
    // node, which stays the same object. A step that returns false leaves the focus alone.
    if ((m_baum.get()->*Schritt)(*k))
        Fokus_Setzen(m_baum->Index_von(k));
}

// Adds an entry from a template chosen in a dialog. The node is remembered before the focus is
// released, as the view no longer knows it afterwards.
void TForm_GMB_Hauptformular::ActionAddExecute()
{
    ActionAdd->setEnabled(false);
    TInhaltsverzeichnis::Knoten *k = m_ansicht->Fokus();
    Fokus_Loesen();
    TForm_GMB_VorlageAuswaehlen d(this);
    // Vorlage works in both directions: it takes the focused entry into the dialog and holds the
    // choice when the dialog returns. It stays null if nothing was focused and nothing chosen.
    d.Vorlage = k ? k->Eintrag.get() : nullptr;
    d.Vorlagen_Fuellen(*m_baum);
    if (Dialog_Zeigen(d) == QDialog::Accepted && d.Vorlage) {
        // Row and outline are written before the new entry is inserted, so earlier changes are
        // already stored at that point.
        Bericht_Speichern();
        m_baum->Speichern();
        // When no entry comes back, k keeps the old node; the focus then returns to where it was,
        // just as after a cancelled dialog.
        if (TInhaltsverzeichnis::Knoten *neu = m_baum->Eintrag_Hinzufuegen(k, d.Vorlage))
            k = neu;
    }
    if (k)
        Fokus_Setzen(m_baum->Index_von(k));
    ActionAdd->setEnabled(true);
}

void TForm_GMB_Hauptformular::ActionDeleteExecute()
{
    ActionDelete->setEnabled(false);
    TInhaltsverzeichnis::Knoten *k = m_ansicht->Fokus();
    // The focus is released before the node is deleted, so that the view and its editor do not
    // hold on to an entry that is about to disappear.
    Fokus_Loesen();
    if (k)
        m_baum->Eintrag_Loeschen(*k);
    // The deleted node can no longer be used to find a place, so the focus goes to the first top
    // entry. An empty outline has no such index and stays without focus.
    if (!m_baum->Wurzeln().empty())
        Fokus_Setzen(m_baum->index(0, 0));
    ActionDelete->setEnabled(true);
}

void TForm_GMB_Hauptformular::Ausgabe(int Ausgabeart)
{
    // Kept for the end, because the run itself drops the focus through Vor_Lauf.
    TInhaltsverzeichnis::Knoten *k = m_ansicht->Fokus();
    {
        TFormGMBTexterzeugung f(this, m_dienste, m_einstellungen, m_anmeldung);
        f.Inhaltsverzeichnis = m_baum.get();
        f.Ausgabeart = Ausgabeart;
        // the entry's editor stays in view while the window waits; the run
        // computes the entries itself, so the editor (its changes saved)
        // closes when the run begins
        f.Vor_Lauf = [this, Ausgabeart] {
            Fokus_Loesen();
            m_ansicht->Hinweis_Zeigen(Ausgabeart == 1
                                          ? QStringLiteral("Die Selektionsergebnisse werden ausgegeben …")
                                          : QStringLiteral("Der Grundstücksmarktbericht wird ausgegeben …"));
        };
        Dialog_Zeigen(f);
    }
    // the note of the run goes
    if (!m_ansicht->Editor())
        m_ansicht->Editor_Schliessen();
    // Only a run has taken the focus away; without one it is still set and nothing has to be
    // restored.
    if (k && !m_ansicht->Fokus())
        Fokus_Setzen(m_baum->Index_von(k));
}

// The dialog gets a pointer to the tree's own settings, so what it changes there is what
// Bericht_Speichern later writes. Its result code is not looked at.
void TForm_GMB_Hauptformular::btnBaujahrsgruppenClick()
{
    TForm_GMBBaujahrsgruppen d(this);
    d.Einstellungen = &m_baum->Einstellungen;
    Dialog_Zeigen(d);
}

// Saves on the first close, whatever the code, then lets the base dialog finish. A report that was
// not loaded is closed without writing, and so without the error message of Bericht_Speichern.
void TForm_GMB_Hauptformular::done(int r)
{
    if (!m_geschlossen && m_geladen) {
        // Set before the work begins: the steps below can open message boxes, and a second close
        // must not save again, least of all from the tree emptied at the end.
        m_geschlossen = true;
        // the name as typed, when it was not taken yet
        if (edtBezeichnung->text() != Get_Bezeichnung())
            edtBezeichnungExit();
        // The name has to be settled before the row is written, and the tree may be emptied only
        // after both saves have read from it.
        Bericht_Speichern();
        m_baum->Speichern();
        m_baum->Leeren();
    }
    TForm_StdDlg::done(r);
}
