#pragma once

#include <QComboBox>
#include <QPointer>

class QLineEdit;

// The 20-pixel value box beside a criteria edit: its list offers fixed
// values; while it is open it covers the edit, and a chosen value is
// appended to the edit (after an "|" unless the edit ends with an
// operator).
class TQZ_SearchCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit TQZ_SearchCombo(QWidget *parent = nullptr);

    QString KompVersion = QStringLiteral("0.1");
    bool ShowError = false; // kept for the forms that set it

    QLineEdit *Edit() const { return m_edit; }
    void SetEdit(QLineEdit *edit) { m_edit = edit; }

    // The list drops down: the box widens over the edit.
    void Aufklappen();
    // A value was chosen: back to 20 pixels beside the edit, the value
    // appended to the edit, which gets the focus.
    void Auswahl(int index);
    // The box is left: back to 20 pixels beside the edit when it is wider.
    void Verlassen();

    void showPopup() override;

    // Long names shown after the items in the open list, one per item ("WA"
    // reads "WA – allgemeines Wohngebiet"); an empty text shows the item
    // alone. The item text stays what a choice appends and what the
    // criteria compare with their key list.
    void Setze_Langnamen(const QStringList &Langnamen);
    QString Langname(int Index) const;

    static constexpr int kBreite = 20;
    static constexpr int kLangnameRolle = Qt::UserRole + 1;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void Zuruecksetzen();

    QPointer<QLineEdit> m_edit;
};
