/*
 * Connects a control to its field. setDataSet and setFieldName both end in reset, which looks the
 * field up by name and then calls onStateChanged before onRefresh. The data set's signals are
 * forwarded to the control's callbacks: a state change calls both, a record move refreshes, and
 * updatingRecord asks for pending text. writeField raises the control's updating flag around a
 * write, and ReadOnlyFilter swallows the input events that could change a control while it is
 * read-only.
 */
#include "framework/FieldDataLink.h"

#include "db/DataSet.h"
#include "framework/FieldFormatting.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace quintor {

FieldDataLink::FieldDataLink(QObject *parent) : QObject(parent) { ensureFieldFormatting(); }

void FieldDataLink::setDataSet(DataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    // Dropping every connection from the old data set keeps its signals from reaching callbacks
    // now meant for the new one.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &DataSet::dataReset, this, &FieldDataLink::reset);
        connect(dataSet, &DataSet::currentChanged, this, [this] { call(onRefresh); });
        connect(dataSet, &DataSet::stateChanged, this, [this] {
            call(onStateChanged);
            call(onRefresh);
        });
        connect(dataSet, &DataSet::fieldChanged, this, &FieldDataLink::fieldChanged);
        connect(dataSet, &DataSet::updatingRecord, this, [this] { call(onUpdateRecord); });
        // m_field came from the dying data set, so it is cleared before the control is told to
        // update, which leaves active() false.
        connect(dataSet, &QObject::destroyed, this, [this] {
            m_field = nullptr;
            call(onStateChanged);
            call(onRefresh);
        });
    }
    // Also runs when the new data set is null, so the control clears itself.
    reset();
}

void FieldDataLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    reset();
}

void FieldDataLink::reset()
{
    resolve();
    call(onStateChanged);
    call(onRefresh);
}

void FieldDataLink::resolve()
{
    m_field = nullptr;
    // An empty name or no data set leaves the field null, so active() and everything built on it
    // report false.
    if (m_dataSet && !m_fieldName.isEmpty())
        m_field = m_dataSet->findField(m_fieldName);
}

void FieldDataLink::fieldChanged(Field *field)
{
    // A calculated or look-up field follows the fields it is made of.
    if (m_field && (field == m_field || m_field->kind() != FieldKind::Data))
        call(onRefresh);
}

bool FieldDataLink::active() const { return m_dataSet && m_dataSet->isActive() && m_field; }

bool FieldDataLink::editing() const { return active() && m_dataSet->isEditing(); }

bool FieldDataLink::canModify() const
{
    // Among the field kinds only calculated fields are refused, so look-up fields still pass.
    return editing() && !m_field->readOnly && m_field->kind() != FieldKind::Calculated;
}

void writeField(Field *field, const QVariant &value, bool &updating)
{
    updating = true;
    try {
        field->setValue(value);
    } catch (...) {
        updating = false;
        throw;
    }
    updating = false;
}

void ReadOnlyFilter::watch(QWidget *widget) { widget->installEventFilter(this); }

bool ReadOnlyFilter::eventFilter(QObject *watched, QEvent *event)
{
    // While not read-only, every event gets the default handling.
    if (!m_readOnly)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // Mouse and wheel events are eaten, so neither clicks nor scrolling can change the value.
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Only Tab, Backtab, Esc, Return and Enter pass, for focus moves and dialog keys; any
        // other key press or release, such as arrows, space or typing, is blocked.
        return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape
            && key != Qt::Key_Return && key != Qt::Key_Enter;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace quintor
