#pragma once

#include "widgets/controls/lookuplistsync.h"
#include "widgets/controls/tqznachschlageliste.h"
#include "widgets/controls/ui/qzbuttontypes.h"
#include "widgets/controls/ui/qztypes.h"
#include "widgets/controls/ui/tqz_feldanbindung.h"

#include <QLineEdit>
#include <QPointer>

#include <functional>

class QToolButton;
class tFormQZDBComboEdit;

namespace qz {

// What the two extendable selection fields (TQZDBComboEdit, TQZIBComboEdit)
// share: a single-line edit bound to a field, with a button at its right
// end that opens the list of a lookup table. Typed text is completed from
// the list; Up and Down step through it; an entitled user extends,
// shortens and reorders the list with Alt keys. The list is read on every
// entry into the field and the user's changes are written back when the
// field is left. The derived classes give the list's source.
//
// Like every data-aware edit, the field writes into its data field only
// what the user chose or typed; entering an empty field leaves it empty.
class LookupComboEdit : public TQZ_Feldanbindung<QLineEdit>
{
    Q_OBJECT
    Q_MOC_INCLUDE("platform/data/datasource.h")
    Q_PROPERTY(qz::data::DataSource *DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(TQZ_EditType QZ_EditType MEMBER QZ_EditType)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
public:
    ~LookupComboEdit() override;

    // --- properties ---
    void SetReadOnly(bool on);

    QString DatafieldListe; // text column of the list
    QString DatafieldSort; // position column of the list
    QString DatafieldID; // key column of the list
    TButtonStyle ButtonStyle = bsAutoDetect;
    int DropDownWidth = 0; // 0: the field's width
    bool DropDownWidthAuto = false; // as wide as the widest entry
    bool WidthAuto = false; // the field grows with its text ...
    int WidthMax = 0; // ... up to this width
    TQZ_EditType QZ_EditType = ttEdit; // for the base form's colours

    // Events: OnAfterClick before the drop-down opens; OnEnter and OnExit
    // when the field is entered and left (OnChange is textChanged).
    std::function<void(QObject *sender)> OnAfterClick;
    std::function<void(QObject *sender)> OnEnter;
    std::function<void(QObject *sender)> OnExit;

    TQZBtnStyle ButtonQZStyle() const { return m_buttonQZStyle; }
    void SetButtonQZStyle(TQZBtnStyle style);
    int DropDownCount() const { return m_dropDownCount; }
    void SetDropDownCount(int count); // 0 is stored as 1

    // The hint names the keys; whether it shows is the form's choice.
    QString Hint() const { return m_hint; }
    void SetHint(const QString &hint);
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool on);
    static const QString kHinweis;

    TQZNachschlageliste &Liste() { return m_liste; }
    QToolButton *Button() const { return m_button; }
    tFormQZDBComboEdit *Dropdown() const;
    // Name of the glyph the button shows; empty for the combo-box arrow.
    QString Button_Glyph() const { return m_glyph; }

    // --- operations ---
    // Reads the list from its source (on entering and after the user
    // discards list changes).
    virtual void Liste_Laden() = 0;
    // Writes the user's list changes back (on leaving).
    virtual void Liste_Speichern() = 0;
    // Unless read-only: the field (in edit state) takes the text.
    void Wert_Setzen(const QString &text);
    // Opens the drop-down list, or closes it when it is open.
    void Button_Klick();
    void Dropdown_Geschlossen();
    void Breite_Anpassen();

protected:
    explicit LookupComboEdit(QWidget *parent);

    // Whether the user may change the list now.
    virtual bool Liste_Aenderbar() const { return !ReadOnly(); }
    // List-only style: only entries are accepted.
    virtual bool Nur_Auswahlliste() const { return false; }
    // Whether Escape may discard the list changes.
    virtual bool Ruecknahme_Erlaubt() const { return !ReadOnly(); }
    virtual void Dropdown_Vorbereiten(tFormQZDBComboEdit &dropdown);
    // Checks of the derived class when the field is left, before the
    // list is written.
    virtual void Verlassen_Pruefen() { }
    // The field's text when it was last entered: the value it held before
    // the user's input.
    const QString &Wert_Beim_Betreten() const { return m_beimBetreten; }
    virtual QString Glyph_Name() const;
    void Glyph_Aktualisieren();

    // The entries are read; sorts and numbers them and marks the list as
    // loaded (the state its changes are measured against).
    void Liste_Geladen();
    LookupListSync m_sync;

    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    // Entering: the list is read and the text selected.
    void Betreten();
    // Leaving: pending input is written, then the list; false when the
    // input could not be written (the field keeps the focus).
    bool Verlassen();
    void Anzeigen();
    void Schreibschutz_Anzeigen();
    void Button_Platzieren();
    void Dropdown_Freigeben();
    bool Listentaste(int key) const;
    void Listentaste_Ausfuehren(int key);
    void Escape_Taste(QKeyEvent *e);

    TQZNachschlageliste m_liste;
    QString m_beimBetreten;
    QToolButton *m_button;
    QPointer<tFormQZDBComboEdit> m_dropdown;
    TQZBtnStyle m_buttonQZStyle = btsListe;
    int m_dropDownCount = 8;
    QString m_hint;
    bool m_showHint = true;
    QString m_glyph;
    int m_minBreite = -1;
    bool m_zeigt = false; // the field's value is being shown, not typed
    bool m_betreten = false; // entered and not yet left
};

} // namespace qz
