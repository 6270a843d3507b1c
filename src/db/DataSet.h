#pragma once
// The non-visual data set every screen reads and writes through: a query's rows fetched at
// open, a current record, a state, and insert/edit/post/cancel/delete on one table whose
// rows are found by their key columns. Widgets and grids follow it through its signals.

#include "db/Field.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace quintor {

class SqlDialect;

class DataSet : public QObject {
    Q_OBJECT
public:
    enum State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)

    using Bookmark = quint64;  // 0 is no bookmark
    using Event = std::function<void(DataSet &)>;

    enum LocateOption { NoLocateOptions = 0, CaseInsensitive = 1, PartialKey = 2 };

    explicit DataSet(QObject *parent = nullptr);
    explicit DataSet(const QSqlDatabase &db, QObject *parent = nullptr);
    ~DataSet() override;

    // Connection and statement.
    void setDatabase(const QSqlDatabase &db) { m_db = db; }
    QSqlDatabase database() const { return m_db; }
    const SqlDialect &dialect() const;
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }

    // Named parameters (":NAME" in the statement), case-insensitive.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    QStringList paramNames() const;  // as written in the statement, in order, without duplicates

    // The table written by post/delete, and the columns that find its rows. By default the
    // table is the single table of the FROM clause and the key comes from the catalogue: its
    // declared key, else its hidden row number (kRowIdColumn, added to a plain SELECT of the
    // table that does not list it), else every column. An update or delete that would touch
    // other than exactly one row is undone and refused.
    void setUpdateTable(const QString &table) { m_updateTable = table; }
    QString updateTable() const;
    void setKeyFields(const QStringList &fields) { m_keyFields = fields; }
    QStringList keyFields() const;
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // Open/close.
    void open();    // throws DbError; stays closed on failure
    void close();
    void refresh(); // reopens and returns to the same record (by key) where it still exists
    bool isActive() const { return m_state != Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == Edit || m_state == Insert; }
    bool isModified() const { return m_modified; }

    // Navigation.
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_ids.empty(); }
    int recordCount() const { return int(m_ids.size()); }
    int recNo() const { return m_current; }  // 0-based; -1 when empty
    void setRecNo(int row);
    // Moves to the first record whose fields (";"-separated) equal the values. Exact
    // look-ups repeated on the same fields (one per row of another list) go through a hash
    // of those fields, built at the second call and forgotten whenever the rows change.
    bool locate(const QString &fields, const QVariantList &values, int options = NoLocateOptions);
    QVariant lookup(const QString &keyFields, const QVariantList &keyValues, const QString &resultField);

    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark bookmark) const;
    void gotoBookmark(Bookmark bookmark);

    // Record operations.
    void insert();  // a new record before the current one
    void append();  // a new record at the end
    void edit();    // throws QuintorError on an empty data set (there is no record to edit)
    void post();    // throws DbError; the record keeps its state on failure
    void cancel();
    void deleteRecord();
    void checkBrowseMode();  // posts a modified record, cancels an unmodified one
    // Asks the bound controls to write what the user typed and has not yet left (post()
    // does it first). A value that does not convert throws from here.
    void updateRecord();

    // Fields.
    QList<Field *> fields() const;
    int fieldCount() const { return int(m_fields.size()); }
    Field *field(int index) const { return m_fields.at(size_t(index)).get(); }
    Field *findField(const QString &name) const;
    Field *fieldByName(const QString &name) const;  // throws QuintorError when absent
    QVariant fieldValue(const QString &name) const { return fieldByName(name)->value(); }
    void setFieldValue(const QString &name, const QVariant &value) { fieldByName(name)->setValue(value); }
    // Calculated and look-up fields are declared before opening and kept across opens.
    Field *addCalculatedField(const QString &name, FieldType type, int size = 0);
    Field *addLookupField(const QString &name, FieldType type, const QStringList &keyFields, DataSet *lookupDataSet,
                          const QStringList &lookupKeyFields, const QString &resultField);
    // Metadata that survives reopening (display labels, formats...): applied to the field of
    // that name at every open.
    void setFieldSetup(const QString &name, std::function<void(Field &)> setup);

    // A value of any record, without moving (grids and reports).
    QVariant valueAt(int row, int fieldIndex) const;

    // Master-detail: parameters named as fields of the master take their values from its
    // current record, and the detail reopens whenever the master moves.
    void setMasterSource(DataSet *master);
    DataSet *masterSource() const { return m_master; }

    // Display suspension of bound controls (counted).
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Suspends the display of bound controls for the life of the guard, on any exit:
    //     DataSet::ControlsDisabled suspended(ds);
    class ControlsDisabled {
    public:
        explicit ControlsDisabled(DataSet &ds) : m_ds(&ds) { ds.disableControls(); }
        explicit ControlsDisabled(DataSet *ds) : m_ds(ds)
        {
            if (m_ds)
                m_ds->disableControls();
        }
        ~ControlsDisabled()
        {
            if (m_ds)
                m_ds->enableControls();
        }
        ControlsDisabled(const ControlsDisabled &) = delete;
        ControlsDisabled &operator=(const ControlsDisabled &) = delete;

    private:
        DataSet *m_ds;
    };

    // Events; a before-event throws (SilentAbort or an error) to abandon the operation.
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, onNewRecord, afterInsert;
    Event beforeEdit, afterEdit;
    Event beforePost, afterPost;
    Event beforeCancel, afterCancel;
    Event beforeDelete, afterDelete;
    Event afterScroll;
    Event onCalcFields;
    Event onStateChange;

Q_SIGNALS:
    // For bound controls; not emitted while controls are disabled (enableControls() then
    // emits dataReset once).
    void dataReset();                       // opened, closed, reloaded
    void currentChanged();                  // another record is current
    void stateChanged(DataSet::State state);
    void fieldChanged(quintor::Field *field);  // a value of the current record changed
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    // Emitted by updateRecord() even while controls are disabled: bound controls with a
    // pending edit write it to their field now.
    void updatingRecord();

protected:
    // Gives the statement to run at open; TCOQueryFD composes it from its lists.
    virtual QString statementToOpen();

private:
    friend class Field;
    void setState(State state);
    void beginInsert(bool atEnd);
    // The values of the record fields read and write: the row under calculation while
    // onCalcFields runs, else the current record; nullptr when there is none.
    QVariant *activeValues() const;
    QVariant *rowValues(int row) const { return const_cast<QVariant *>(m_cells.constData()) + size_t(row) * m_stride; }
    void insertRowAt(int row);
    void removeRowAt(int row);
    void removeCurrentRow();
    void loadRows(class QSqlQuery &query);
    void buildFields(const class QSqlRecord &record);
    void calcRow(int row);
    QVariant lookupValue(const Field &field, const QVariant *values) const;
    void setValueOf(Field &field, const QVariant &value);
    void moveTo(int row, bool notify = true);
    void notifyReset();
    void notifyCurrent();
    void writeInsert();
    void writeUpdate();
    void writeDelete();
    // Runs an update or delete of the current record: exactly one row, or nothing at all.
    void writeOneRow(const QString &sql, const QVariantList &binds);
    bool keyIsUnique() const;
    QStringList writableColumns() const;
    QString keyCondition(const QVariant *values, QVariantList &binds) const;
    // The SQL a changed column's original value adds to an update (another workstation's
    // change of the same column makes the update find no row).
    QString unchangedCondition(const Field &field, const QVariant &original, QVariantList &binds) const;
    QString withRowId(const QString &statement) const;
    int findRow(const QList<int> &fieldIndexes, const QVariantList &wanted, bool caseInsensitive);
    void rowsChanged() { m_rowIndexes.clear(); }
    void onMasterChanged();
    void fire(const Event &event);
    Field *addExtraField(const QString &name, FieldType type, FieldKind kind, int size);
    bool quiet();  // true while controls are disabled (and remembers to refresh them)

    QSqlDatabase m_db;
    QString m_sql;
    QString m_updateTable;
    QStringList m_keyFields;
    bool m_readOnly = false;
    QHash<QString, QVariant> m_params;  // by upper-case name

    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_fieldIndex;  // upper-case name -> index
    QHash<QString, std::function<void(Field &)>> m_fieldSetups;

    // The records, row after row, one value per field (calculated ones too): one block for
    // the whole result, so that opening a long list allocates nothing per row.
    // (QList grows by moving its memory, which QVariant allows, instead of one move per value.)
    QList<QVariant> m_cells;
    std::vector<Bookmark> m_ids;  // one per record
    size_t m_stride = 0;          // values per record
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    State m_state = Inactive;
    bool m_modified = false;
    std::vector<QVariant> m_originalValues;  // the record before edit
    int m_calcRow = -1;                       // row under calculation (onCalcFields)
    Bookmark m_nextId = 1;
    int m_disableCount = 0;
    bool m_resetPending = false;
    mutable QStringList m_tableColumns;       // live columns of the update table
    DataSet *m_master = nullptr;
    mutable QHash<const Field *, QHash<QString, QVariant>> m_lookupCache;
    // Hashes of exact look-ups (see locate()), by field list; `uses` counts the look-ups made
    // by scanning since the rows last changed.
    struct RowIndex {
        int uses = 0;
        bool built = false;
        QHash<QString, int> firstRow;  // key text -> first row holding it
    };
    QHash<QString, RowIndex> m_rowIndexes;
    mutable QHash<QString, bool> m_rowIdPresent;  // by table: the live table has its row number
};

} // namespace quintor
