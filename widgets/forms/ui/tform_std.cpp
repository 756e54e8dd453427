/*
 * Runs the life of a form: Erstellung_Abschliessen once at the first show or activation, FormShow
 * to colour and equip the controls, FormActivate to read the user's field rights. The controls are
 * collected from the widget tree, and an embedded form keeps its own. Keys, wheel and focus
 * changes arrive through an event filter on the application, ahead of the controls' own handling.
 * Grids hooked in with Grid_Einhaengen get a pick list delegate and a check when a column is left,
 * both fed from Spaltenliste. Settings and program services come from one Basisdienste record
 * shared by the forms.
 */
#include "widgets/forms/ui/tform_std.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tintegerliste.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/bildschirmanpassung.h"
#include "core/ui/qz_allgemein.h"
#include "core/ui/settingsappearance.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/data/ui/headerfit.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "platform/text/numberformat.h"
#include "widgets/controls/nurliste.h"
#include "widgets/controls/ui/qzdatenfeld.h"
#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqz_edit.h"
#include "widgets/controls/ui/tqz_panel.h"
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/forms/ui/tform_einstellung.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

using qz::data::DBTableView;

namespace {

constexpr qint32 kClWindow = qz::kSystemColour | 5;
constexpr qint32 kClInactiveCaption = qz::kSystemColour | 3;

// Classes of other parts of the control library, recognised by class name
// so that the base form does not depend on them.
constexpr const char *kIBComboEdit = "TQZIBComboEdit";
constexpr const char *kDBComboEdit = "TQZDBComboEdit";
constexpr const char *kDateEdit = "TBmDateEdit";

// The property may hold the enum itself or a plain number, so both are read. A control without the
// property gives an invalid variant, whose toInt is 0, and so counts as the type with the value 0.
TQZ_EditType Typ_von(const QWidget *w)
{
    const QVariant v = w->property("QZ_EditType");
    if (v.metaType() == QMetaType::fromType<TQZ_EditType>())
        return v.value<TQZ_EditType>();
    return static_cast<TQZ_EditType>(v.toInt());
}

// The colour a designer gave a control: the property "Color" (a classic
// colour value) when set, else its background.
qint32 Farbe_von(const QWidget *w)
{
    const QVariant c = w->property("Color");
    if (c.isValid())
        return c.toInt();
    return qz::fromQColor(w->palette().color(w->backgroundRole()));
}

// Changes the palette for the active and the inactive window alike, so a control does not change
// colour when its window loses the focus. An empty schrift leaves the font alone, and otherwise
// just the family changes, not size or style.
void Farben_Setzen(QWidget *w, qint32 hintergrund, qint32 schriftfarbe, const QString &schrift)
{
    const QColor hg = qz::toQColor(hintergrund);
    const QColor vg = qz::toQColor(schriftfarbe);
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole r : {QPalette::Base, QPalette::Window, QPalette::Button})
            p.setColor(g, r, hg);
        for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            p.setColor(g, r, vg);
    }
    // Disabled controls get the background but keep their own text colour, so that they still look
    // disabled.
    p.setColor(QPalette::Disabled, QPalette::Base, hg);
    p.setColor(QPalette::Disabled, QPalette::Window, hg);
    w->setPalette(p);
    if (!schrift.isEmpty()) {
        QFont f = w->font();
        f.setFamily(schrift);
        w->setFont(f);
    }
}

// Buttons answer Enter themselves (or leave it to the dialog's default
// button); Enter never moves the focus away from them.
bool Ist_Knopf(const QWidget *w)
{
    return qobject_cast<const QPushButton *>(w) || qobject_cast<const QToolButton *>(w);
}

bool Ist_Memo(const QWidget *w)
{
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

// A panel: a plain frame, a typed panel, or a caption with a frame.
bool Ist_Panel(const QWidget *w)
{
    if (qobject_cast<const TQZ_Panel *>(w))
        return true;
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->frameShape() != QFrame::NoFrame;
    // Compares the exact class: many Qt widgets, text edits and scroll areas among them, derive
    // from QFrame and would pass a qobject_cast.
    return w->metaObject() == &QFrame::staticMetaObject;
}

bool Ist_Typisiert(const QWidget *w)
{
    return qobject_cast<const TQZ_Edit *>(w) || qobject_cast<const TQZ_Panel *>(w)
           || qobject_cast<const TQZ_DBLookupComboBox *>(w);
}

bool Ist_Schreibgeschuetzt(const QWidget *w)
{
    // Property names are case-sensitive, so this is the control library's "ReadOnly" and not Qt's
    // "readOnly". Where it exists it decides, even for a line edit.
    const QVariant v = w->property("ReadOnly");
    if (v.isValid())
        return v.toBool();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->isReadOnly();
    return false;
}

// The grid a widget belongs to: the grid itself, its viewport or an editor
// in it.
QTableView *Grid_von(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *t = qobject_cast<QTableView *>(p))
            return t;
        // The search ends at the window's edge, so a dialog or popup that merely has a grid as its
        // parent does not count as part of the grid.
        if (p->isWindow())
            break;
    }
    return nullptr;
}

// Tells typing from commands by the text of the key. Ctrl+C carries a control character, which is
// not printable, so copying is not typing. Backspace is not printable either but changes the text,
// hence its own test.
bool Ist_Tippen(const QKeyEvent *k)
{
    const QString t = k->text();
    if (t.isEmpty() || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        return false;
    return t.at(0).isPrint() || k->key() == Qt::Key_Backspace;
}

void Standardaktion(QWidget *ziel, const char *methode)
{
    // The slot is called by name, so line edits and text editors are served alike. A control
    // without such a slot makes invokeMethod return false, and nothing happens.
    if (ziel)
        QMetaObject::invokeMethod(ziel, methode);
}

} // namespace

// The editor of grid columns with a pick list: a drop-down of the list.
// Everything else goes to the delegate the grid had before.
class TAuswahllistenDelegate : public QStyledItemDelegate
{
public:
    // The delegate belongs to the grid but holds a reference to the form's column list, so it has
    // to be taken out of use before that list is destroyed.
    TAuswahllistenDelegate(TColumnListe &liste, DBTableView *grid, QAbstractItemDelegate *vorher)
        : QStyledItemDelegate(grid)
        , m_liste(liste)
        , m_grid(grid)
        , m_vorher(vorher)
    {
        // A view listens just to the delegate that is set on it. Without passing these signals on,
        // an editor created by the earlier delegate could neither commit its value nor be closed.
        if (vorher) {
            connect(vorher, &QAbstractItemDelegate::commitData, this, &QAbstractItemDelegate::commitData);
            connect(vorher, &QAbstractItemDelegate::closeEditor, this, &QAbstractItemDelegate::closeEditor);
            connect(vorher, &QAbstractItemDelegate::sizeHintChanged, this, &QAbstractItemDelegate::sizeHintChanged);
        }
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (m_vorher)
            m_vorher->paint(painter, option, index);
        else
            QStyledItemDelegate::paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return m_vorher ? m_vorher->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The pick list is looked up at each edit, so a list filled or emptied later takes effect
        // with the next editor.
        const TColumn *s = Spalte(index);
        if (!s || s->PickList.isEmpty())
            return m_vorher ? m_vorher->createEditor(parent, option, index)
                            : QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        // Typed text may be stored in the cell but does not become an entry of the drop-down.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(s->PickList);
        return box;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = Auswahlbox(editor, index)) {
            const QString text = index.data(Qt::EditRole).toString();
            // findText gives -1 for a value that is not in the list, and setting that index clears
            // the edit line. The text therefore has to be put in afterwards, or such a value would
            // vanish from the editor.
            box->setCurrentIndex(box->findText(text));
            box->setEditText(text);
        } else if (m_vorher) {
            m_vorher->setEditorData(editor, index);
        } else {
            QStyledItemDelegate::setEditorData(editor, index);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = Auswahlbox(editor, index)) {
            // An editor opened and left without a change writes nothing, so the model sees no
            // edit.
            if (box->currentText() != index.data(Qt::EditRole).toString())
                model->setData(index, box->currentText(), Qt::EditRole);
        } else if (m_vorher) {
            m_vorher->setModelData(editor, model, index);
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
    {
        if (m_vorher && !Auswahlbox(editor, index))
            m_vorher->updateEditorGeometry(editor, option, index);
        else
            QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    }

private:
    const TColumn *Spalte(const QModelIndex &index) const
    {
        // The list is keyed by grid and field name, not by column number, so the number is first
        // turned into the name through the data model.
        const int i = m_liste.IndexOf_Feld(m_grid, m_grid->dataModel()->columnFieldName(index.column()));
        return i < 0 ? nullptr : m_liste.Get_Element(i)->Spalte;
    }

    // Repeats the test of createEditor to find out who made the editor. A combo box alone is no
    // proof: the earlier delegate may have created one for a column without a pick list.
    QComboBox *Auswahlbox(QWidget *editor, const QModelIndex &index) const
    {
        const TColumn *s = Spalte(index);
        return s && !s->PickList.isEmpty() ? qobject_cast<QComboBox *>(editor) : nullptr;
    }

    TColumnListe &m_liste;
    DBTableView *m_grid;
    // Guarded, because the earlier delegate is not owned here and may be deleted first; the calls
    // then fall back to QStyledItemDelegate.
    QPointer<QAbstractItemDelegate> m_vorher;
};

// What Grid_Aushaengen needs to undo one Grid_Einhaengen. The pointers are guarded, as grid and
// delegates may be gone before the form lets go of them.
struct TForm_Std::Grid_Haken {
    QPointer<DBTableView> Grid;
    QPointer<QAbstractItemDelegate> Vorher;
    QPointer<TAuswahllistenDelegate> Delegate;
    QMetaObject::Connection Spaltenwechsel;
};

const QString TForm_Std::kHinweisAuswahlfeld = QStringLiteral(
    "Erweiterbares Auswahlfeld: \r\rAlt & Einfg = Eintrag hinzufügen, \rAlt & Entf = Eintrag löschen, \rAlt & Bild "
    "nach "
    "oben = Eintrag eine Pos. nach oben,  \rAlt & Bild nach unten = Eintrag eine Pos. nach unten, \rAlt & Pfeil nach "
    "unten = Auswahlmenü aufklappen, \rAlt & F1 = Einträge alphabetisch sortieren, \rESC = Änderungen zurücknehmen");

TForm_Std::Basisdienste::Basisdienste()
    : Normal_Hintergrund(kClWindow)
    , Normal_Schriftfarbe(qz::kClBlack)
{ }

// Asks the provider at each call and keeps no copy. The result may be null, when no provider is
// set or it returns none, so callers have to test it.
qz::Dienste *TForm_Std::Laufdienste()
{
    const Basisdienste &d = Dienste();
    return d.Programmdienste ? d.Programmdienste() : nullptr;
}

// Built at the first call and shared by the forms of the program; a change to it affects windows
// that are already open at their next look-up.
TForm_Std::Basisdienste &TForm_Std::Dienste()
{
    static Basisdienste dienste;
    return dienste;
}

// Without settings from the program one object with default values serves, and it lasts until the
// program ends. Callers thus always get a valid reference.
TStandardeinstellungen &TForm_Std::Standardeinstellungen()
{
    if (Dienste().Standardeinstellungen)
        return *Dienste().Standardeinstellungen;
    static TStandardeinstellungen vorgabe;
    return vorgabe;
}

TForm_Einstellung &TForm_Std::Fenstereinstellung()
{
    if (Dienste().Fenstereinstellung)
        return *Dienste().Fenstereinstellung;
    static TForm_Einstellung vorgabe;
    return vorgabe;
}

QString TForm_Std::Nur_Auswahlliste_Meldung(const QString &eingabe)
{
    return qz::Nur_Auswahlliste_Meldung(eingabe);
}

// --- construction ------------------------------------------------------------------

TForm_Std::TForm_Std(QWidget *owner)
    : QDialog(owner)
    , m_spaltenliste(std::make_unique<TColumnListe>())
{
    // A plain alias for access; m_spaltenliste keeps the ownership, so this pointer must not be
    // deleted.
    Spaltenliste = m_spaltenliste.get();
    // a value a grid's field refuses is shown as the windows' other messages
    static const bool gitter = [] {
        // The initialiser of a local static runs once, so the first form constructed installs the
        // handler for all grids of the program.
        DBTableView::setRefusalHandler([](QWidget *, const QString &meldung) {
            qz::MessageDlg(meldung, qz::MessageType::Error, qz::DialogButton::Ok);
        });
        return true;
    }();
    Q_UNUSED(gitter);
    // numbers and dates in spin boxes, date edits and calendars read and
    // show as a German clerk writes them, whatever the machine's locale
    setLocale(QLocale(QLocale::German, QLocale::Germany));

    EditCopy1 = new QAction(QStringLiteral("&Kopieren"), this);
    EditCopy1->setObjectName(QStringLiteral("EditCopy1"));
    EditCopy1->setToolTip(QStringLiteral("Kopieren"));
    EditCopy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    EditCut1 = new QAction(QStringLiteral("&Ausschneiden"), this);
    EditCut1->setObjectName(QStringLiteral("EditCut1"));
    EditCut1->setToolTip(QStringLiteral("Ausschneiden"));
    EditCut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    EditPaste1 = new QAction(QStringLiteral("&Einfügen"), this);
    EditPaste1->setObjectName(QStringLiteral("EditPaste1"));
    EditPaste1->setToolTip(QStringLiteral("Einfügen"));
    EditPaste1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    Action_Calculator = new QAction(QStringLiteral("Taschenrechner"), this);
    Action_Calculator->setObjectName(QStringLiteral("Action_Calculator"));
    Action_Calculator->setToolTip(QStringLiteral("&Taschenrechner"));
    Action_Calculator->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));
    for (QAction *a : {EditCopy1, EditCut1, EditPaste1, Action_Calculator}) {
        // The shortcut counts only while the focus is in this form or its children. With a wider
        // context two open forms would claim Ctrl+C at once, and Qt would treat the shortcut as
        // ambiguous.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    // the standard edit actions work on the control that has the focus
    connect(EditCopy1, &QAction::triggered, this, [this] { Standardaktion(Aktives_Steuerelement(), "copy"); });
    connect(EditCut1, &QAction::triggered, this, [this] { Standardaktion(Aktives_Steuerelement(), "cut"); });
    connect(EditPaste1, &QAction::triggered, this, [this] { Standardaktion(Aktives_Steuerelement(), "paste"); });
    connect(Action_Calculator, &QAction::triggered, this, [this] { Action_CalculatorExecute(); });

    PopupMenu_Calc = new QMenu(this);
    PopupMenu_Calc->setObjectName(QStringLiteral("PopupMenu_Calc"));
    PopupMenu_Calc->addAction(EditCopy1);
    PopupMenu_Calc->addAction(EditCut1);
    PopupMenu_Calc->addAction(EditPaste1);
    PopupMenu_Calc->addSeparator();
    PopupMenu_Calc->addAction(Action_Calculator);

    // key preview and the mouse-wheel redirection see the events first
    qApp->installEventFilter(this);
    Hilfe_Aufrufe = 0;
}

TForm_Std::~TForm_Std()
{
    TForm_Std::Erweiterte_Rechte_Freigeben();
    // Works on a copy, because Grid_Aushaengen removes entries from m_grids. The grids are
    // children of the form and still exist in this body, so they get their earlier delegates back
    // while the column list is alive.
    const auto grids = m_grids;
    for (const auto &h : grids)
        if (h->Grid)
            Grid_Aushaengen(h->Grid);
    m_spaltenliste->Leeren();
}

void TForm_Std::Erstellung_Abschliessen()
{
    if (m_erstellt)
        return;
    // Set before FormCreate, which may itself cause a show or an activation; the nested call then
    // returns at once instead of creating the form twice.
    m_erstellt = true;
    FormCreate();
    Erweiterte_Rechte_Initialisieren();
}

// Runs after FormCreate and empties the column list. Entries that FormCreate had put in would be
// lost, so columns have to be registered from here on.
void TForm_Std::Erweiterte_Rechte_Initialisieren()
{
    Spaltenliste->Leeren();
}

void TForm_Std::Erweiterte_Rechte_Freigeben() { }

// --- field rights ---------------------------------------------------------------------

void TForm_Std::Erweiterte_Rechte_Anwenden()
{
    // One target of a right: either a combo edit or an element of the column list, the other
    // pointer being null. The combo edit is guarded, as it may be deleted at some time.
    struct Ziel {
        QPointer<QWidget> Auswahlfeld;
        TColumnElement *Element = nullptr;
    };
    // ids and ziele run in parallel: the position found for an ID in ids is used as the index into
    // ziele. Whoever adds to one must add to the other in the same step.
    TIntegerListe ids;
    std::vector<Ziel> ziele;
    for (QWidget *w : Komponenten()) {
        if (!w->inherits(kIBComboEdit))
            continue;
        const int id = w->property("QZIDErweiterteRechte").toInt();
        if (id > 0) {
            ids.Hinzufuegen(id);
            ziele.push_back({w, nullptr});
        }
    }
    for (int i = 0; i < Spaltenliste->Anzahl(); ++i) {
        TColumnElement *e = Spaltenliste->Get_Element(i);
        ids.Hinzufuegen(e->Rechte_ID);
        ziele.push_back({nullptr, e});
    }
    qz::Dienste *dienste = Laufdienste();
    // Without IDs the query would end in "in ()", which is not valid SQL.
    if (ids.Anzahl() == 0 || !dienste)
        return;

    std::unique_ptr<qz::data::Query> q = dienste->Datenbank.Create_SQLQuery();
    q->sql().setText(QStringLiteral("select status, id_n_feldauswahl_feld as id from benutzerrechte where "
                                    "id_benutzerverwaltung=:iduser and id_n_feldauswahl_feld in (")
                     + ids.Als_Text() + QStringLiteral(")"));
    q->paramByName(QStringLiteral("iduser")).setAsInteger(qz::MainWindowLink::current().Get_Benutzer_ID());
    q->open();
    // Targets without a row in the result are not touched and keep the setting they had.
    for (q->first(); !q->eof(); q->next()) {
        const int index = ids.Index_von(q->fieldByName(QStringLiteral("ID")).asInteger());
        if (index < 0)
            continue;
        const bool nurListe = SmallintToBool(qint16(q->fieldByName(QStringLiteral("STATUS")).asInteger()));
        const Ziel &z = ziele[size_t(index)];
        if (z.Element) {
            z.Element->Nur_Auswahlliste = nurListe;
        } else if (z.Auswahlfeld) {
            const TQZComboStyle stil = nurListe ? cstComboList : cstStandard;
            // setProperty returns false when the control does not declare QZStyle or cannot take
            // the enum type; the value is then offered again as a number.
            if (!z.Auswahlfeld->setProperty("QZStyle", QVariant::fromValue(stil)))
                z.Auswahlfeld->setProperty("QZStyle", int(stil));
        }
    }
    q->close();
}

void TForm_Std::Grid_Einhaengen(DBTableView *grid)
{
    if (!grid)
        return;
    // Hooking in the same grid twice must not stack delegates. After this call the grid has its
    // original delegate back, and that one is remembered as Vorher.
    Grid_Aushaengen(grid);
    auto h = std::make_shared<Grid_Haken>();
    h->Grid = grid;
    h->Vorher = grid->itemDelegate();
    h->Delegate = new TAuswahllistenDelegate(*Spaltenliste, grid, grid->itemDelegate());
    grid->setItemDelegate(h->Delegate);
    QPointer<DBTableView> g(grid);
    // Tied to the selection model the grid has now. Qt creates a new one when a view gets another
    // model, so the model must be set before the hook. A move within one column, from row 2 to row
    // 3 for example, starts no check here; nor does the first selection, which has no previous
    // cell.
    h->Spaltenwechsel = connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                                [this, g](const QModelIndex &jetzt, const QModelIndex &vorher) {
                                    if (g && vorher.isValid() && jetzt.column() != vorher.column())
                                        Fehler_Anzeigen([&] { DBGridColExit(g, vorher.column()); });
                                });
    m_grids << h;
}

void TForm_Std::Grid_Aushaengen(DBTableView *grid)
{
    // Runs backwards, since removeAt shifts the entries behind it.
    for (int i = m_grids.size() - 1; i >= 0; --i) {
        const std::shared_ptr<Grid_Haken> h = m_grids[i];
        if (h->Grid != grid)
            continue;
        disconnect(h->Spaltenwechsel);
        // The earlier delegate returns only if ours is still in place; one that somebody set since
        // then stays.
        if (grid && grid->itemDelegate() == h->Delegate)
            grid->setItemDelegate(h->Vorher);
        // Deleted later, because this call may come from code that the delegate itself is running.
        if (h->Delegate)
            h->Delegate->deleteLater();
        m_grids.removeAt(i);
    }
}

// True means that the key is to be swallowed: the current column allows just values of its pick
// list. Keys that do not type, such as arrows, give false and reach the grid.
bool TForm_Std::DBGridKeyPress(DBTableView *grid, QKeyEvent *key)
{
    if (!grid || !Ist_Tippen(key))
        return false;
    const QModelIndex aktuell = grid->currentIndex();
    if (!aktuell.isValid())
        return false;
    const int i = Spaltenliste->IndexOf_Feld(grid, grid->dataModel()->columnFieldName(aktuell.column()));
    // typing is swallowed, choosing from the pick list stays possible
    return i >= 0 && Spaltenliste->Get_Element(i)->Nur_Auswahlliste;
}

void TForm_Std::DBGridColExit(DBTableView *grid, int spalte)
{
    if (!grid || Vertrag_Nur_Lesen())
        return;
    // A negative number stands for the current column. If the grid has no current cell either, the
    // invalid index gives -1 again and the next test ends the call.
    if (spalte < 0)
        spalte = grid->currentIndex().column();
    if (spalte < 0 || spalte >= grid->gridColumnCount())
        return;
    const int i = Spaltenliste->IndexOf_Feld(grid, grid->dataModel()->columnFieldName(spalte));
    if (i >= 0)
        Pruefe_Spalte_Auswahlliste(grid, Spaltenliste->Get_Element(i)->Spalte, i);
}

// Checks the listed columns in one go, for the row the dataset stands on; DBGridColExit checks
// just the column that was left.
void TForm_Std::Pruefe_Grid_Auswahllisten(DBTableView *grid)
{
    if (!grid || Vertrag_Nur_Lesen())
        return;
    for (int p = 0; p < grid->gridColumnCount(); ++p) {
        const int i = Spaltenliste->IndexOf_Feld(grid, grid->fieldNameAt(p));
        if (i >= 0)
            Pruefe_Spalte_Auswahlliste(grid, Spaltenliste->Get_Element(i)->Spalte, i);
    }
}

void TForm_Std::Pruefe_Spalte_Auswahlliste(DBTableView *grid, TColumn *spalte, int index)
{
    // The index refers to Spaltenliste and not to the grid. Both callers get it from IndexOf_Feld
    // for the same column as spalte, and the two must match, because the right is read from the
    // index and the pick list from spalte.
    if (!grid || !spalte || Vertrag_Nur_Lesen() || index < 0 || index >= Spaltenliste->Anzahl())
        return;
    if (!Spaltenliste->Get_Element(index)->Nur_Auswahlliste)
        return;
    qz::data::DataSet *ds = grid->dataSource() ? grid->dataSource()->dataSet() : nullptr;
    qz::data::Field *f = ds && ds->isActive() ? ds->findField(spalte->FieldName) : nullptr;
    if (!f)
        return;
    // the value before the clerk's input: as the row was stored or posted
    // (a row just appended had none)
    const QString text = f->asString();
    // While the row is being edited value() already holds the new input, so the earlier one comes
    // from oldValue(). A null becomes an empty text for the comparison.
    const QVariant alt = ds->isEditing() ? f->oldValue() : f->value();
    const qz::Nur_Liste_Pruefung p =
        qz::Nur_Liste_Pruefen(text, alt.isNull() ? QString() : alt.toString(), spalte->PickList);
    // Ends before Edit_DataSet, so a value that passes does not put the dataset into edit mode.
    if (p.folge == qz::Nur_Liste_Pruefung::Behalten)
        return;
    if (!p.meldung.isEmpty())
        qz::MessageDlg(p.meldung, qz::MessageType::Information, qz::DialogButton::Ok);
    Edit_DataSet(*ds);
    // An empty replacement clears the field instead of storing an empty text in it.
    if (p.wert.isEmpty())
        f->clear();
    else
        f->setAsString(p.wert);
}

// Without program services this answers false, so the column checks stay active.
bool TForm_Std::Vertrag_Nur_Lesen() const
{
    qz::Dienste *dienste = Laufdienste();
    return dienste && dienste->Vertrag.Get_Read_Only();
}

// --- appearance and set-up ------------------------------------------------------------

void TForm_Std::FormCreate()
{
    qz::Fenster_An_Bildschirm_Anpassen(this);
    // With no replacement set, Setze_Rechner_Popup uses PopupMenu_Calc.
    Rechner_Popup_Ersatz = nullptr;
}

void TForm_Std::FormShow()
{
    Form_Einrichten();
}

void TForm_Std::FormActivate()
{
    // Queries the rights at each activation, so a right changed in the meantime takes effect when
    // the user comes back to the window.
    Erweiterte_Rechte_Anwenden();
}

// Runs at each non-spontaneous show, so the steps must bear repetition. Each one picks out the
// controls it is meant for and returns for the others, which is why every control can go through
// the whole row.
void TForm_Std::Form_Einrichten()
{
    for (QWidget *w : Komponenten()) {
        Setze_Hinweis_Auswahlfeld(w);
        Setze_Typfarben(w);
        Setze_Maximallaenge(w);
        Setze_Rechner_Popup(w);
        Setze_Hinweisfarben(w);
        Setze_Ergebnisfarben(w);
        Setze_Schriftart(w);
        Setze_Aenderungsrecht(w);
    }
}

// Typed controls are recognised by their type, not by the colour they show, so changed settings
// can be applied to them as often as needed.
void TForm_Std::Farben_Aktualisieren()
{
    for (QWidget *w : Komponenten())
        Setze_Typfarben(w);
}

void TForm_Std::Setze_Typfarben(QWidget *control)
{
    if (!control)
        return;
    // Two kinds of controls are meant: classes known here by type, and classes known just by name.
    // Controls outside both keep their look.
    const bool dbComboEdit = control->inherits(kDBComboEdit);
    if (!Ist_Typisiert(control) && !dbComboEdit && !control->inherits(kIBComboEdit) && !control->inherits(kDateEdit))
        return;
    if (dbComboEdit && !control->inherits(kIBComboEdit) && Ist_Schreibgeschuetzt(control))
        return; // a read-only combo edit keeps its look
    const TStandardeinstellungen &s = Standardeinstellungen();
    const Basisdienste &d = Dienste();
    switch (Typ_von(control)) {
    case ttEdit: Farben_Setzen(control, d.Normal_Hintergrund, d.Normal_Schriftfarbe, d.Normal_Schrift); break;
    case ttCalc: Farben_Setzen(control, s.HG_Ergebnisfarbe, s.VG_Ergebnisfarbe, s.Ergebnis_Font); break;
    case ttRequired:
        // mandatory fields keep the edit font colour
        Farben_Setzen(control, s.HG_Mussfarbe, s.VG_Editfarbe, s.Edit_Font);
        break;
    }
}

void TForm_Std::Setze_Hinweis_Auswahlfeld(QWidget *control)
{
    if (!control || !(control->inherits(kIBComboEdit) || control->inherits(kDBComboEdit)))
        return;
    const bool zeigen = Standardeinstellungen().ShowHintComboEdit;
    const QMetaObject *m = control->metaObject();
    // indexOfProperty finds declared properties only. setProperty on an undeclared name would
    // merely attach a value that nothing displays, so other controls get a tooltip.
    if (m->indexOfProperty("Hint") >= 0 && m->indexOfProperty("ShowHint") >= 0) {
        if (zeigen)
            control->setProperty("Hint", kHinweisAuswahlfeld);
        control->setProperty("ShowHint", zeigen);
    } else if (zeigen) {
        // The text separates its lines with carriage returns; a tooltip needs line feeds to break
        // them.
        control->setToolTip(QString(kHinweisAuswahlfeld).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    } else {
        control->setToolTip(QString());
    }
}

void TForm_Std::Setze_Maximallaenge(QWidget *control)
{
    auto *edit = qobject_cast<QLineEdit *>(control);
    if (!edit)
        return;
    // The limit is for fields without a relation, that is, not backed by a database column. Such a
    // text field of size 20 lets the edit take 20 characters, and a longer paste is cut there.
    const qz::Datenfeld d = qz::Datenfeld_von(edit);
    const qz::data::Field *f = d.Field();
    // a column of the database takes no limit here: a longer text pasted
    // would be cut unseen, the field refuses it when it is left and names
    // the limit
    if (f && f->relation().isEmpty()
        && (f->dataType() == qz::data::FieldType::String || f->dataType() == qz::data::FieldType::FixedChar))
        edit->setMaxLength(f->size());
}

void TForm_Std::Setze_Rechner_Popup(QWidget *control)
{
    auto *edit = qobject_cast<QLineEdit *>(control);
    // An edit with a menu or a context menu policy of its own is left alone. Setze_Popup changes
    // the policy, so a second pass over the form ends here.
    if (!edit || edit->contextMenuPolicy() != Qt::DefaultContextMenu || Popup_von(edit))
        return;
    const qz::Datenfeld d = qz::Datenfeld_von(edit);
    if (!d.DataSource || d.DataField.isEmpty() || !d.DataSet())
        return;
    const qz::data::Field *f = d.DataSet()->findField(d.DataField);
    // Just fields of a floating-point type get the calculator menu. The replacement menu is used
    // if it is set, otherwise the form's own.
    if (f && f->isFloat())
        Setze_Popup(edit, Rechner_Popup_Ersatz ? Rechner_Popup_Ersatz.data() : PopupMenu_Calc);
}

void TForm_Std::Setze_Hinweisfarben(QWidget *control)
{
    // Yellow is the mark by which a designer names a hint. It counts for memos and for panels with
    // a plain box frame; another yellow control keeps its colour.
    if (!control || Farbe_von(control) != qz::kClYellow)
        return;
    bool hinweis = Ist_Memo(control);
    if (!hinweis && Ist_Panel(control)) {
        const auto *frame = static_cast<const QFrame *>(control);
        hinweis = frame->frameShape() == QFrame::Box && frame->frameShadow() == QFrame::Plain;
    }
    if (!hinweis)
        return;
    const TStandardeinstellungen &s = Standardeinstellungen();
    Farben_Setzen(control, s.HG_Hinweisfarbe, s.VG_Hinweisfarbe, QString());
    // Labels and frames do not paint their background by themselves, so the new colour would stay
    // invisible without this.
    control->setAutoFillBackground(true);
    // Farbe_von reads this property before the palette. A designer's "Color" would go on reporting
    // yellow although the control has been recoloured.
    control->setProperty("Color", s.HG_Hinweisfarbe);
}

void TForm_Std::Setze_Ergebnisfarben(QWidget *control)
{
    if (!control || Ist_Typisiert(control))
        return;
    if (!qobject_cast<QLineEdit *>(control) && !Ist_Panel(control))
        return;
    // The system colour of an inactive caption marks an untyped control as a result field; typed
    // ones were handled by Setze_Typfarben.
    if (Farbe_von(control) != kClInactiveCaption)
        return;
    const TStandardeinstellungen &s = Standardeinstellungen();
    // Black counts as "no colour chosen" and gives way to the result colour of the settings. A red
    // text, for example, stays red on the new background.
    const bool schwarz = qz::fromQColor(control->palette().color(control->foregroundRole())) == qz::kClBlack;
    const QPalette vorher = control->palette();
    Farben_Setzen(control, s.HG_Ergebnisfarbe,
                  schwarz ? s.VG_Ergebnisfarbe : qz::fromQColor(vorher.color(control->foregroundRole())),
                  s.Ergebnis_Font);
    control->setAutoFillBackground(true);
}

void TForm_Std::Setze_Schriftart(QWidget *control)
{
    const QString schrift = Standardeinstellungen().Edit_Font;
    if (!control || schrift.isEmpty())
        return;
    // Asked first, so a combo edit that is also a QComboBox follows the form's font and gets none
    // of its own.
    const bool edit = qobject_cast<QLineEdit *>(control) || Ist_Memo(control) || control->inherits(kIBComboEdit)
                      || control->inherits(kDBComboEdit) || control->inherits(kDateEdit);
    QWidget *ziel = nullptr;
    if (edit)
        ziel = this; // controls that take the form's font follow it
    else if (qobject_cast<QComboBox *>(control) || qobject_cast<QAbstractItemView *>(control)
             || qobject_cast<QScrollArea *>(control))
        ziel = control;
    // For edits the target is the form itself, so the first edit changes its font and the
    // following ones end here. Without the test the font would be set, and passed on to the
    // children, once per edit.
    if (!ziel || ziel->font().family() == schrift)
        return;
    QFont f = ziel->font();
    f.setFamily(schrift);
    ziel->setFont(f);
}

void TForm_Std::Setze_Aenderungsrecht(QWidget *control)
{
    if (control && control->inherits(kIBComboEdit))
        control->setProperty("AllowChange", qz::MainWindowLink::current().Get_Change_Auswahl());
}

QMenu *TForm_Std::Popup_von(const QWidget *control)
{
    return control ? qobject_cast<QMenu *>(control->property("qz_popup").value<QObject *>()) : nullptr;
}

// The menu is kept as a property and looked up when it is requested, so a later call swaps it
// without a second connection. The control does not own the menu. With a null menu no menu opens.
void TForm_Std::Setze_Popup(QWidget *control, QMenu *menu)
{
    if (!control)
        return;
    control->setProperty("qz_popup", QVariant::fromValue<QObject *>(menu));
    if (control->property("qz_popup_verbunden").toBool())
        return;
    control->setProperty("qz_popup_verbunden", true);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, control, [control](const QPoint &pos) {
        if (QMenu *m = Popup_von(control)) {
            // The edit actions work on the control with the focus. Without this step "Kopieren"
            // would act on the field used before, not on the one under the mouse.
            control->setFocus(Qt::PopupFocusReason);
            m->exec(control->mapToGlobal(pos));
        }
    });
}

void TForm_Std::Set_NewPopupMenu(QMenu *menu)
{
    // Replaces the calculator menu and leaves other menus alone. Controls that were switched no
    // longer carry PopupMenu_Calc, so a second call does not find them.
    for (QWidget *w : Komponenten())
        if (Popup_von(w) == PopupMenu_Calc)
            Setze_Popup(w, menu);
}

void TForm_Std::Setze_Assistent_Glyph(TQZBitBtn *button, bool haken)
{
    if (button)
        button->SetQZButtonGlyphType(haken ? btnGlyphAssistentHaken : btnGlyphAssistent);
}

// --- keyboard -----------------------------------------------------------------------------

void TForm_Std::Enter_In_Grid(QTableView *grid, bool zurueck, bool dbGrid)
{
    // Moves the current cell one column on or back. It counts in visual positions, since the user
    // may have dragged columns into another order, and turns the position back into a logical
    // column at the end.
    QAbstractItemModel *m = grid->model();
    const QHeaderView *h = grid->horizontalHeader();
    const int spalten = m ? m->columnCount() : 0;
    const int zeilen = m ? m->rowCount() : 0;
    if (spalten == 0 || zeilen == 0)
        return;
    QModelIndex aktuell = grid->currentIndex();
    int zeile = aktuell.isValid() ? aktuell.row() : 0;
    int pos = aktuell.isValid() ? h->visualIndex(aktuell.column()) : 0;
    if (!zurueck) {
        // With 3 columns, Enter in position 2 of row 1 goes to position 0 of row 2; a database
        // grid stays in row 1. The last row wraps to its own first column. Backwards it is the
        // mirror image: from position 0 of row 1 to position 2 of row 0.
        if (++pos >= spalten) {
            pos = 0;
            if (!dbGrid && zeile < zeilen - 1)
                ++zeile;
        }
    } else if (--pos < 0) {
        pos = spalten - 1;
        if (!dbGrid && zeile > 0)
            --zeile;
    }
    grid->setCurrentIndex(m->index(zeile, h->logicalIndex(pos)));
}

bool TForm_Std::FormKeyPress(QKeyEvent *key)
{
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    const bool zurueck = key->modifiers() & Qt::ShiftModifier;
    QWidget *aktiv = QApplication::focusWidget();
    // Tested before the memo, so a text editor opened inside a grid cell moves the cell as well.
    // True tells eventFilter that the key is used up.
    if (QTableView *grid = Grid_von(aktiv)) {
        Enter_In_Grid(grid, zurueck, qobject_cast<DBTableView *>(grid) != nullptr);
        return true;
    }
    if (Ist_Memo(aktiv))
        return false; // the line break
    if (!aktiv || Ist_Knopf(aktiv))
        return false;
    // The focus moves before the click, so the field's FocusOut handling in eventFilter has run by
    // the time the button acts. Shift+Enter goes backwards and presses nothing.
    QPushButton *standard = Standardknopf();
    focusNextPrevChild(!zurueck);
    // Enter in the last field, where the focus comes onto the buttons,
    // confirms: the default button is pressed
    if (!zurueck && standard && Ist_Knopf(QApplication::focusWidget()))
        standard->click();
    return true;
}

QPushButton *TForm_Std::Standardknopf() const
{
    return nullptr; // a window: Enter only moves on
}

bool TForm_Std::Mausrad_Umleiten(QObject *Empfaenger, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(Empfaenger);
    // Each open form filters the whole application, so events for the controls of other forms are
    // left to the filters of those forms.
    if (!w || !Gehoert_zu_mir(w))
        return false;
    QWidget *aktiv = QApplication::focusWidget();
    if (aktiv && Gehoert_zu_mir(aktiv)
        && qz::Mausrad_Als_Pfeiltaste(Empfaenger, e, {"TQZ_DBLookupComboBox", kIBComboEdit}))
        return true;
    return qz::Mausrad_Nur_Mit_Fokus(Empfaenger, e);
}

bool TForm_Std::Gehoert_zu_mir(const QWidget *w) const
{
    // The window must match as well: the drop-down list of a combo box is a window of its own,
    // although its parents lead to this form.
    return w && w->window() == window() && Formular_von(w) == this;
}

TForm_Std *TForm_Std::Formular_von(const QObject *object)
{
    // Starts with the object itself, so a form belongs to itself and not to the form it is
    // embedded in.
    for (const QObject *p = object; p; p = p->parent())
        if (auto *f = qobject_cast<const TForm_Std *>(p))
            return const_cast<TForm_Std *>(f);
    return nullptr;
}

QList<QWidget *> TForm_Std::Komponenten() const
{
    QList<QWidget *> liste;
    // findChildren also goes down into embedded forms. The test drops their controls, and the
    // embedded form too, so each form sets up what is its own.
    for (QWidget *w : findChildren<QWidget *>())
        if (Formular_von(w) == this)
            liste << w;
    return liste;
}

QWidget *TForm_Std::Aktives_Steuerelement() const
{
    QWidget *w = QApplication::focusWidget();
    if (w && Formular_von(w) == this)
        return w;
    // When the focus is in another window or form, the control that last had it here is taken. The
    // result is null if there is none.
    w = focusWidget();
    return w && Formular_von(w) == this ? w : nullptr;
}

void TForm_Std::Beim_Verlassen(QWidget *Control, std::function<void()> Tun)
{
    // One action per control: a second registration replaces the first. The guarded pointer is
    // kept beside the key, because after a deletion the same address may be given to another
    // object.
    m_beimVerlassen.insert(Control, {QPointer<QObject>(Control), std::move(Tun)});
}

// Does without a focus change what leaving the field would do, for work that starts while the
// cursor is still in it. The focus may be in an embedded form, whose own registrations then count.
void TForm_Std::Eingabe_Abschliessen()
{
    QWidget *w = QApplication::focusWidget();
    if (!w || !isAncestorOf(w))
        return;
    TForm_Std *form = Formular_von(w);
    if (!form)
        return;
    // the control registered for the focus widget, or for the control it
    // belongs to (the edit of a combo box)
    for (QWidget *c = w; c && c != form; c = c->parentWidget()) {
        const auto it = form->m_beimVerlassen.constFind(c);
        if (it == form->m_beimVerlassen.constEnd() || it->first != c)
            continue;
        // The nearest registered control settles the matter: the search ends with it even when
        // there was nothing to write.
        if (qz::Eingabe_Vorab_Schreiben(c)) {
            // Copied, since the action may register again or delete the control, which would
            // invalidate the iterator while the function is running.
            const std::function<void()> tun = it->second;
            form->Fehler_Anzeigen(tun);
        }
        return;
    }
}

bool TForm_Std::eventFilter(QObject *watched, QEvent *e)
{
    // (this filter sits on the application: it sees every focus change
    // once, before the control's own handling writes its input)
    if (e->type() == QEvent::FocusOut && !qz::Nur_Fensterwechsel(static_cast<QFocusEvent *>(e))) {
        // (a control gone since keeps its entry; its address may be another's now)
        const auto it = m_beimVerlassen.constFind(watched);
        // Compares the control itself and does not climb to its parents as Eingabe_Abschliessen
        // does. The event then goes on to the normal handling.
        if (it != m_beimVerlassen.constEnd() && it->first == watched
            && qz::Eingabe_Vorab_Schreiben(static_cast<QWidget *>(watched))) {
            const std::function<void()> tun = it->second;
            Fehler_Anzeigen(tun);
        }
    }
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *w = qobject_cast<QWidget *>(watched);
        // only the first delivery, to the control with the focus
        if (!w || w != QApplication::focusWidget() || !Gehoert_zu_mir(w))
            break;
        auto *key = static_cast<QKeyEvent *>(e);
        // F1 with a modifier passes through; Alt+F1, for instance, sorts the entries of the combo
        // edits.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier)
            return FormHelp();
        if (FormKeyPress(key))
            return true;
        // Comes after FormKeyPress, so Enter has already been dealt with. The pick list rule holds
        // just for grids that were hooked in; in other grids the key goes through.
        if (auto *grid = qobject_cast<DBTableView *>(Grid_von(w))) {
            for (const auto &h : m_grids)
                if (h->Grid == grid && DBGridKeyPress(grid, key))
                    return true;
        }
        break;
    }
    case QEvent::Wheel:
    case QEvent::Polish:
        if (Mausrad_Umleiten(watched, e))
            return true;
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, e);
}

// --- help ---------------------------------------------------------------------------------------

bool TForm_Std::FormHelp()
{
    Starte_Hilfe(Aktives_Steuerelement());
    return true;
}

void TForm_Std::Starte_Hilfe(QObject *sender)
{
    // The file name is appended without a separator, so a Programmpfad has to end in one.
    // applicationDirPath has none at its end, hence the slash.
    const QString pfad = Dienste().Programmpfad.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                                          : Dienste().Programmpfad;
    Zeige_Hilfe(sender, pfad + QStringLiteral("Quendra_Bedienhinweise.chm"));
}

void TForm_Std::Starte_Fachhilfe(QObject *sender)
{
    const QString pfad = Dienste().Programmpfad.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                                          : Dienste().Programmpfad;
    Zeige_Hilfe(sender, pfad + QStringLiteral("Quendra_Fachbezogene_Hinweise.chm"));
}

void TForm_Std::Zeige_Hilfe(QObject *component, const QString &datei)
{
    ++Hilfe_Aufrufe;
    // Counts down on each way out, also when an exception leaves the function. A first call brings
    // the counter to 1 and goes on; a request arriving meanwhile makes it 2, returns and puts it
    // back to 1.
    struct Zaehler {
        int &n;
        ~Zaehler() { --n; }
    } zaehler {Hilfe_Aufrufe};
    if (Hilfe_Aufrufe >= 2)
        return; // a help request of this form is still running
    int kontext = 0;
    if (auto *w = qobject_cast<QWidget *>(component)) {
        kontext = w->property("HelpContext").toInt();
        // 0 counts as no help topic. The direct parent is then asked, but no one above it.
        if (kontext == 0 && w->parentWidget())
            kontext = w->parentWidget()->property("HelpContext").toInt();
    } else if (auto *a = qobject_cast<QAction *>(component)) {
        kontext = a->property("HelpContext").toInt();
    }
    // The comparison ignores case: "x.chm" gives CHM and passes. A file with another ending is
    // dropped without a message.
    const QString endung = QFileInfo(datei).suffix().toUpper();
    if (endung != QLatin1String("CHM") && endung != QLatin1String("HLP"))
        return;
    Hilfedatei_Oeffnen(datei, kontext);
}

bool TForm_Std::Hilfedatei_Vorhanden(const QString &datei)
{
    if (QFileInfo(datei).isFile())
        return true;
    qz::MessageDlg(QStringLiteral("Die Hilfedatei \"%1\" wurde nicht gefunden.").arg(QFileInfo(datei).fileName()),
                   qz::MessageType::Information, qz::DialogButton::Ok);
    return false;
}

void TForm_Std::Hilfedatei_Oeffnen(const QString &datei, int kontext)
{
    if (!Hilfedatei_Vorhanden(datei))
        return;
    // The program's own help viewer gets the topic number; the general way of opening a document
    // cannot pass it on.
    if (Dienste().Hilfe_Oeffnen)
        Dienste().Hilfe_Oeffnen(datei, kontext);
    else
        Zeige_Dokument(datei);
}

// --- calculator ------------------------------------------------------------------------------------

void TForm_Std::Action_CalculatorExecute()
{
    // The control with the focus is fixed before the calculator opens. If it is not a line edit,
    // the calculator starts with an empty text and its result goes nowhere.
    auto *edit = qobject_cast<QLineEdit *>(Aktives_Steuerelement());
    const QString text = edit ? edit->text() : QString();
    if (!Dienste().Taschenrechner)
        return;
    QString ergebnis;
    if (!Dienste().Taschenrechner(this, Betragstext_Bereinigen(text), ergebnis))
        return;
    if (!edit)
        return;
    const qz::Datenfeld d = qz::Datenfeld_von(edit);
    if (d.DataSource && !d.DataField.isEmpty()) {
        try {
            if (qz::data::DataSet *ds = d.DataSet()) {
                Edit_DataSet(*ds);
                double wert = 0;
                // A result that does not read as a number leaves the field of the dataset as it
                // was.
                if (qz::text::strToFloat(ergebnis, wert))
                    ds->fieldByName(d.DataField).setAsFloat(wert);
            }
        } catch (const qz::DatabaseError &) {
            // a result that cannot be stored is dropped
        } catch (const qz::Exception &) {
            qz::Ausnahme_Protokollieren("Rechner: Übernahme des Ergebnisses");
        }
    }
    edit->setText(ergebnis);
}

// --- grid layouts --------------------------------------------------------------------------------------

void TForm_Std::DBGrid_Load(DBTableView &grid)
{
    Fenstereinstellung().Lese_Gridlayout(*this, grid);
}

void TForm_Std::DBGrid_Save(DBTableView &grid)
{
    Fenstereinstellung().Schreibe_Gridlayout(*this, grid);
}

// --- events -----------------------------------------------------------------------------------------------

void TForm_Std::Fehler_Anzeigen(const std::function<void()> &handler)
{
    // Keeps exceptions of a handler from leaving through Qt's event and signal code, which is not
    // made for them. Abort is the silent way to stop and shows nothing. Types not listed here
    // still pass through.
    QString fehler;
    try {
        handler();
        return;
    } catch (const qz::data::Abort &) {
        return;
    } catch (const qz::DatabaseError &e) {
        fehler = e.message();
    } catch (const qz::Exception &e) {
        fehler = e.message();
    } catch (const std::exception &e) {
        fehler = QString::fromLocal8Bit(e.what());
    }
    // Shown after the catch blocks, so the exception is already released when the message starts
    // its own event loop.
    qz::MessageDlg(fehler, qz::MessageType::Error, qz::DialogButton::Ok);
}

void TForm_Std::MDI_Aktivierung_Verbinden()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // Called on a change of parent and again on show: a sub window may not be in its area yet at
    // the first call. m_mdiFenster prevents a second connection to the same sub window.
    if (!sub || m_mdiFenster == sub || !sub->mdiArea())
        return;
    m_mdiFenster = sub;
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *aktiv) {
        // A form inside an MDI area is no window and does not take the WindowActivate path in
        // event(), so this signal stands in for it. The widget test ignores a sub window that
        // holds another form by now.
        if (aktiv == sub && aktiv->widget() == this)
            Fehler_Anzeigen([this] { FormActivate(); });
    });
}

bool TForm_Std::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && isWindow() && !m_aktivierend) {
        Erstellung_Abschliessen();
        // the return from an error message activates the window again:
        // that activation does not ask once more
        m_aktivierend = true;
        Fehler_Anzeigen([this] { FormActivate(); });
        // Reset through the event queue and not at once: the activation that follows the closing
        // of a message would otherwise find the flag down and call FormActivate again.
        QMetaObject::invokeMethod(
            this, [this] { m_aktivierend = false; }, Qt::QueuedConnection);
    } else if (e->type() == QEvent::ParentChange) {
        // Keeps the first size that was set explicitly, before the new parent can change it. Once
        // the form is created, or a size is stored, nothing is taken over.
        if (!m_erstellt && testAttribute(Qt::WA_Resized) && !m_entwurfsgroesse.isValid())
            m_entwurfsgroesse = size();
        MDI_Aktivierung_Verbinden();
    }
    return QDialog::event(e);
}

void TForm_Std::showEvent(QShowEvent *e)
{
    if (const QString titel = windowTitle().trimmed(); titel != windowTitle())
        setWindowTitle(titel);
    // Before FormShow, which relies on what FormCreate sets up. If an activation came first, this
    // call does nothing.
    Erstellung_Abschliessen();
    MDI_Aktivierung_Verbinden();
    // no column title of a grid shows clipped
    for (QAbstractItemView *v : findChildren<QAbstractItemView *>())
        qz::data::HeaderFit::install(qz::data::HeaderFit::columnHeader(v));
    qz::Mausrad_Nur_Mit_Fokus_Einrichten(this);
    QDialog::showEvent(e);
    // A show from the window system, such as restoring a minimised window, does not set up the
    // form again.
    if (!e->spontaneous())
        Fehler_Anzeigen([this] { FormShow(); });
}

QSize TForm_Std::sizeHint() const
{
    // WA_Resized is set once a size was given explicitly. That size is then the hint, so a
    // surrounding window takes it over instead of one computed from the layout.
    return testAttribute(Qt::WA_Resized) ? size() : QDialog::sizeHint();
}

void TForm_Std::keyPressEvent(QKeyEvent *e)
{
    // a window is no dialog that Escape closes
    if (e->key() == Qt::Key_Escape) {
        // An ignored key goes on to the parent widget when the form is embedded.
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TForm_Std::Beim_Schliessen_Freigeben()
{
    setAttribute(Qt::WA_DeleteOnClose);
    // In an MDI area the frame has to go too, and deleting it deletes this form as its child. That
    // waits until control is back in the event loop, so a handler of the form can still finish.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->deleteLater();
}
