/*
 * A combo bound to a field. The link's callbacks drive refresh, stateChanged and updateRecord.
 * m_updating marks the combo's own changes to its index and text so they are not taken as the
 * user's, and m_pending marks typed text not yet written. A list choice is written at once through
 * chosen; typed text is written on focus loss or when the link asks.
 */
#include "framework/DBComboBox.h"

#include "db/DataSet.h"
#include "framework/FieldDataLink.h"

#include <QLineEdit>

namespace quintor {

DBComboBox::DBComboBox(QWidget *parent)
    : QComboBox(parent), m_link(new FieldDataLink(this)), m_readOnly(new ReadOnlyFilter(this))
{
    m_readOnly->watch(this);
    m_link->onRefresh = [this] { refresh(); };
    m_link->onStateChanged = [this] { stateChanged(); };
    m_link->onUpdateRecord = [this] { updateRecord(); };
    // The activated signal comes from a user choice, even the same item again, and not from
    // setCurrentIndex.
    connect(this, &QComboBox::activated, this, &DBComboBox::chosen);
    stateChanged();
}

void DBComboBox::setDataSet(DataSet *dataSet) { m_link->setDataSet(dataSet); }
DataSet *DBComboBox::dataSet() const { return m_link->dataSet(); }
void DBComboBox::setDataField(const QString &name) { m_link->setFieldName(name); }
QString DBComboBox::dataField() const { return m_link->fieldName(); }
Field *DBComboBox::field() const { return m_link->field(); }

void DBComboBox::setItems(const QStringList &items)
{
    // Changes of the current index while the list is rebuilt are not handled as choices; refresh
    // then reselects the field's value.
    m_updating = true;
    clear();
    addItems(items);
    m_updating = false;
    refresh();
}

QStringList DBComboBox::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void DBComboBox::setEditable(bool editable)
{
    QComboBox::setEditable(editable);
    if (editable) {
        // The line edit receives the keys, so the read-only filter has to watch it as well.
        lineEdit()->installEventFilter(m_readOnly);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (!m_updating)
                m_pending = true;
        });
    }
    stateChanged();
    refresh();
}

bool DBComboBox::isReadOnly() const { return m_readOnly->isReadOnly(); }

void DBComboBox::stateChanged()
{
    const bool readOnly = !m_link->canModify();
    m_readOnly->setReadOnly(readOnly);
    if (lineEdit())
        lineEdit()->setReadOnly(readOnly);
}

void DBComboBox::refresh()
{
    if (m_updating)
        return;
    m_updating = true;
    const QString text = m_link->active() ? m_link->field()->asString() : QString();
    // An active link still searches for an empty value, so an empty item can be selected; a value
    // not in the list gives -1.
    const int index = text.isEmpty() && !m_link->active() ? -1 : findText(text, Qt::MatchExactly);
    setCurrentIndex(index);
    // An editable combo shows the stored text even when it is not among the items.
    if (isEditable())
        setEditText(text);
    // Text typed but not written is dropped here.
    m_pending = false;
    m_updating = false;
}

void DBComboBox::chosen(int index)
{
    if (m_updating || index < 0 || !m_link->canModify())
        return;
    writeField(m_link->field(), itemText(index), m_updating);
    refresh();
}

void DBComboBox::updateRecord()
{
    // A list choice was already written by chosen, so only typed text in an editable combo is left
    // to write.
    if (!m_pending || !isEditable() || !m_link->canModify())
        return;
    writeField(m_link->field(), currentText(), m_updating);
    refresh();
}

void DBComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    updateRecord();
}

} // namespace quintor
