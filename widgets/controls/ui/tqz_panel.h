#pragma once

#include "widgets/controls/ui/qztypes.h"

#include <QLabel>

// Panel with a type for the base form's colours; it shows its caption
// centred on its own background, like an edit of its type.
class TQZ_Panel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(TQZ_EditType QZ_EditType READ QZ_EditType WRITE setQZ_EditType)
public:
    explicit TQZ_Panel(QWidget *parent = nullptr);

    TQZ_EditType QZ_EditType() const { return m_editType; }
    void setQZ_EditType(TQZ_EditType type) { m_editType = type; }

private:
    TQZ_EditType m_editType = ttEdit;
};
