#pragma once

#include "widgets/controls/ui/qztypes.h"
#include "widgets/controls/ui/tqz_feldanbindung.h"

#include <QComboBox>
#include <QPointer>

// Lookup combo box: the field (DataField of DataSource) holds a key of the
// list dataset (KeyField of ListSource); the box shows the ListField text
// of that row and offers every row of the list. Choosing an entry writes
// its key into the field at once. With DropDownWidthAuto the drop-down is
// as wide as its widest text needs.
class TQZ_DBLookupComboBox : public TQZ_Feldanbindung<QComboBox>
{
    Q_OBJECT
    Q_PROPERTY(TQZ_EditType QZ_EditType READ QZ_EditType WRITE setQZ_EditType)
    Q_PROPERTY(qz::data::DataSource *DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(qz::data::DataSource *ListSource READ ListSource WRITE SetListSource)
    Q_PROPERTY(QString KeyField READ KeyField WRITE SetKeyField)
    Q_PROPERTY(QString ListField READ ListField WRITE SetListField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(int DropDownRows READ DropDownRows WRITE SetDropDownRows)
    Q_PROPERTY(int DropDownWidth READ DropDownWidth WRITE SetDropDownWidth)
    Q_PROPERTY(bool DropDownWidthAuto MEMBER DropDownWidthAuto)
public:
    explicit TQZ_DBLookupComboBox(QWidget *parent = nullptr);

    TQZ_EditType QZ_EditType() const { return m_editType; }
    void setQZ_EditType(TQZ_EditType type) { m_editType = type; }

    qz::data::DataSource *ListSource() const { return m_listSource; }
    void SetListSource(qz::data::DataSource *source);
    QString KeyField() const { return m_keyField; }
    void SetKeyField(const QString &field);
    QString ListField() const { return m_listField; }
    void SetListField(const QString &field);
    void SetReadOnly(bool on) { m_link->setReadOnly(on); }
    int DropDownRows() const { return maxVisibleItems(); }
    void SetDropDownRows(int rows) { setMaxVisibleItems(rows); }
    // Width of the drop-down in pixels; 0: as wide as the box.
    int DropDownWidth() const { return m_dropDownWidth; }
    void SetDropDownWidth(int width) { m_dropDownWidth = width; }

    bool DropDownWidthAuto = false;

    // Computes the drop-down width from the texts of the list (only with
    // DropDownWidthAuto), then drops down.
    void DropDown() { showPopup(); }
    void showPopup() override;

protected:
    // The wheel changes the entry only while the box has the focus; over a
    // box without it the page around it scrolls.
    void wheelEvent(QWheelEvent *e) override;

public:
    // The width the drop-down needs for its texts: the widest text + 6, a
    // scroll bar and two borders, another scroll bar when the list has
    // more rows than DropDownRows, and 8; at least the box's width.
    int Auto_Breite() const;

private:
    void Liste_Laden();
    void Anzeigen();
    QStringList Listentexte() const;

    TQZ_EditType m_editType = ttEdit;
    QPointer<qz::data::DataSource> m_listSource;
    QMetaObject::Connection m_listConnection;
    QString m_keyField;
    QString m_listField;
    int m_dropDownWidth = 0;
    bool m_zeigt = false;
};
