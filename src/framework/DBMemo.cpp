/*
 * Binds a plain text editor to a field through a FieldDataLink: the link calls refresh to show the
 * field's text, stateChanged to set read-only, and updateRecord to write back before a post.
 * m_pending marks typed text, and m_updating keeps the editor's own setPlainText from counting as
 * typing.
 */
#include "framework/DBMemo.h"

#include "db/DataSet.h"
#include "framework/FieldDataLink.h"

namespace quintor {

DBMemo::DBMemo(QWidget *parent) : QPlainTextEdit(parent), m_link(new FieldDataLink(this))
{
    m_link->onRefresh = [this] { refresh(); };
    m_link->onStateChanged = [this] { stateChanged(); };
    m_link->onUpdateRecord = [this] { updateRecord(); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_updating)
            m_pending = true;
    });
    stateChanged();
}

void DBMemo::setDataSet(DataSet *dataSet) { m_link->setDataSet(dataSet); }
DataSet *DBMemo::dataSet() const { return m_link->dataSet(); }
void DBMemo::setDataField(const QString &name) { m_link->setFieldName(name); }
QString DBMemo::dataField() const { return m_link->fieldName(); }
Field *DBMemo::field() const { return m_link->field(); }

void DBMemo::stateChanged() { setReadOnly(!m_link->canModify()); }

void DBMemo::refresh()
{
    if (m_updating)
        return;
    m_updating = true;
    // With no active record the editor is emptied; either way nothing is pending afterwards.
    setPlainText(m_link->active() ? m_link->field()->asString() : QString());
    m_updating = false;
    m_pending = false;
}

void DBMemo::updateRecord()
{
    // Unchanged text is never written. m_pending is cleared only after writeField returns, so a
    // write that throws leaves the text pending.
    if (!m_pending || !m_link->canModify())
        return;
    writeField(m_link->field(), toPlainText(), m_updating);
    m_pending = false;
}

void DBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    updateRecord();
}

} // namespace quintor
