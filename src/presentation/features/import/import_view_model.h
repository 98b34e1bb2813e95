#pragma once

#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "domain/repositories/import_store.h"
#include "domain/usecases/import/import_plan.h"
#include "domain/usecases/import/statement_source.h"
#include "presentation/features/import/import_rows.h"
#include "presentation/shared/ledger_view_model.h"
#include "presentation/shared/live_accounts_and_cards.h"

namespace lumarest {

class StatementImportService;

// The statement import screen: a file opened (a path or a file URL), its
// format and, for a CSV, which column holds what, changed live; the account
// or card it goes to (the first account until the user picks), the paying
// account of card payments; the preview of every line against the ledger
// with the user's choices (include, category, "remember it" as a rule); the
// failed lines and the balance check; the import with its progress; and the
// undo of the last import. Outcomes and failures come out as notices.
//
// The statement service blocks, so every call runs on the context's import
// worker; what it computed comes back to this thread. Only the newest
// preview is shown: one asked for later replaces what an earlier one brings.
class ImportViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT

    // The file open; empty names before one opens.
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileChanged)
    Q_PROPERTY(QString formatText READ formatText NOTIFY fileChanged)  // "CSV", "OFX", "QIF"
    Q_PROPERTY(bool isCsv READ isCsv NOTIFY fileChanged)
    // A CSV's columns, by the header's names ("Columna 1"... without one), and each role's column.
    Q_PROPERTY(QStringList columnNames READ columnNames NOTIFY fileChanged)
    Q_PROPERTY(lumarest::RowModel* columnRoles READ columnRoles CONSTANT)
    Q_PROPERTY(bool isQif READ isQif NOTIFY fileChanged)
    // DateOrder: day, month or year first; for a QIF, -1 while the file's own order is read.
    Q_PROPERTY(int dateOrder READ dateOrder NOTIFY fileChanged)
    Q_PROPERTY(bool decimalComma READ decimalComma NOTIFY fileChanged)
    Q_PROPERTY(bool invertSign READ invertSign NOTIFY fileChanged)

    Q_PROPERTY(Target targetKind READ targetKind NOTIFY targetChanged)
    Q_PROPERTY(QString targetName READ targetName NOTIFY targetChanged)
    Q_PROPERTY(QString payingAccount READ payingAccount NOTIFY targetChanged)
    Q_PROPERTY(QStringList accountNames READ accountNames NOTIFY choicesChanged)
    Q_PROPERTY(QStringList cardNames READ cardNames NOTIFY choicesChanged)
    Q_PROPERTY(lumarest::RowModel* categoryChoices READ categoryChoices CONSTANT)

    Q_PROPERTY(lumarest::RowModel* lines READ lines CONSTANT)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY previewChanged)
    // Why there is no preview: the file's columns do not read, the target is gone...
    Q_PROPERTY(QString problemText READ problemText NOTIFY previewChanged)
    Q_PROPERTY(QString countsText READ countsText NOTIFY previewChanged)
    Q_PROPERTY(QStringList failedLines READ failedLines NOTIFY previewChanged)    // "Línea 9: ..."
    Q_PROPERTY(QStringList ignoredLines READ ignoredLines NOTIFY previewChanged)  // read, nothing to record
    Q_PROPERTY(bool hasBalance READ hasBalance NOTIFY previewChanged)
    Q_PROPERTY(bool balanceAgrees READ balanceAgrees NOTIFY previewChanged)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY previewChanged)
    // Card payment lines wait for the account the money left.
    Q_PROPERTY(bool needsPayingAccount READ needsPayingAccount NOTIFY previewChanged)
    Q_PROPERTY(int recordCount READ recordCount NOTIFY previewChanged)
    Q_PROPERTY(QString importText READ importText NOTIFY previewChanged)  // "Importar 3 movimientos"
    // Lines to record and none that failed; the screen also waits while busy.
    Q_PROPERTY(bool canImport READ canImport NOTIFY previewChanged)

    // A file opening, an import, an undo or a rule being saved.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool importing READ importing NOTIFY busyChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)  // 0 to 1, while importing

    Q_PROPERTY(bool canUndo READ canUndo NOTIFY lastImportChanged)
    Q_PROPERTY(QString lastImportText READ lastImportText NOTIFY lastImportChanged)

public:
    enum class Target { Account, Card };
    Q_ENUM(Target)

    explicit ImportViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    QString fileName() const;
    QString formatText() const;
    bool isCsv() const { return source_ && source_->format == StatementFormat::csv; }
    QStringList columnNames() const;
    RowListModel<CsvColumnRow>* columnRoles() { return &columnRoles_; }
    bool isQif() const { return source_ && source_->format == StatementFormat::qif; }
    int dateOrder() const;
    bool decimalComma() const { return source_ && source_->mapping.decimalMark == DecimalMark::comma; }
    bool invertSign() const { return source_ && source_->mapping.invertSign; }

    Target targetKind() const { return targetKind_; }
    QString targetName() const { return targetName_; }
    QString payingAccount() const { return payingAccount_; }
    QStringList accountNames() const;
    QStringList cardNames() const;
    RowListModel<CategoryChoiceRow>* categoryChoices() { return &categoryChoices_; }

    RowListModel<ImportLineRow>* lines() { return &lines_; }
    bool hasPreview() const { return plan_.has_value(); }
    QString problemText() const { return readProblem_.isEmpty() ? previewProblem_ : readProblem_; }
    QString countsText() const;
    QStringList failedLines() const;
    QStringList ignoredLines() const;
    bool hasBalance() const { return plan_ && plan_->balance; }
    bool balanceAgrees() const { return hasBalance() && plan_->balance->agrees(); }
    QString balanceText() const;
    bool needsPayingAccount() const;
    int recordCount() const { return plan_ ? static_cast<int>(plan_->recordCount()) : 0; }
    QString importText() const;
    bool canImport() const { return recordCount() > 0 && statement_ && statement_->failed.empty(); }

    bool busy() const { return working_ > 0; }
    bool importing() const { return importing_; }
    double progress() const { return progress_; }
    bool canUndo() const { return lastBatch_.has_value(); }
    QString lastImportText() const;

    // Opens a statement file: a path, or a file URL given as text (the route's).
    // A file that cannot be read comes back as a notice and leaves no file open.
    Q_INVOKABLE void openFile(const QString& pathOrUrl);
    // As openFile, for the file dialog's choice.
    Q_INVOKABLE void openFileUrl(const QUrl& file) { openFile(file.toString()); }
    // A CSV's column for `role` (csvRoleNames()), counted from 0; -1 drops an optional role.
    Q_INVOKABLE void setColumn(const QString& role, int column);
    Q_INVOKABLE void setDateOrder(int order);
    Q_INVOKABLE void setDecimalComma(bool comma);
    Q_INVOKABLE void setInvertSign(bool invert);

    // The account or card, by name, the statement goes to.
    Q_INVOKABLE void setTarget(lumarest::ImportViewModel::Target kind, const QString& name);
    Q_INVOKABLE void setPayingAccount(const QString& name);

    // The user's choices for one line (its lineIndex).
    Q_INVOKABLE void setIncluded(int line, bool included);
    Q_INVOKABLE void setCategory(int line, const QString& key);
    // Stores the line's chosen category as a rule for descriptions holding its rulePattern.
    Q_INVOKABLE void rememberCategory(int line);

    // Records the lines to record as one import; the outcome is imported(text), a failure a notice.
    Q_INVOKABLE void importLines();
    // Undoes the last import; the outcome is a notice.
    Q_INVOKABLE void undoLastImport();

signals:
    void fileChanged();
    void targetChanged();
    void choicesChanged();
    void previewChanged();
    void busyChanged();
    void progressChanged();
    void lastImportChanged();
    // The import is recorded; `text` says what, for a notice that offers to undo it.
    void imported(const QString& text);

private:
    struct Choices;
    struct Preview;
    struct Opened;
    struct Done;

    void start() override;
    void onAccountsOrCardsChanged();
    // The target and the user's choices as the preview and the import take them.
    Choices currentChoices() const;
    // The request for `statement` with `choices`; none without a statement or a target.
    static std::optional<ImportRequest> requestOf(const BankStatement* statement, const Choices& choices);
    // The plan of `statement` with `choices`, or why there is none. On the import worker.
    static Preview previewOn(StatementImportService& service, const BankStatement* statement, const Choices& choices);
    // Asks for a preview of the current choices.
    void refresh();
    // Reads the statement of the source `sourceOf` gives on the worker (a new
    // file, or new columns) and previews it.
    using SourceJob = std::function<std::shared_ptr<const StatementSource>(StatementImportService&)>;
    void readAndPreview(SourceJob sourceOf, bool opening);
    void clearFile();
    void show(int generation, Preview preview);
    void showRows();
    void editMapping(const CsvMappingEdit& edit);
    // Another screen or program wrote movements: the preview matches against them.
    void onLedgerWritten();
    // Shows `next` (the same file read another way) and previews it again.
    void showSource(const std::shared_ptr<StatementSource>& next);
    // Counts the jobs that change something or open a file: the screen waits for them.
    void beginWork();
    void endWork();
    void setProgress(double progress);
    void setLastBatch(const std::optional<ImportBatch>& batch);
    // A job's outcome that changed the ledger: notice, last import and the fresh preview.
    void finish(int generation, CallOutcome<Done> outcome);
    // Runs `job(service)` on the import worker, then `onDone(CallOutcome)` on this thread.
    template <class Job, class OnDone>
    void run(Job job, OnDone onDone);

    std::shared_ptr<const StatementSource> source_;
    std::shared_ptr<const BankStatement> statement_;  // none while the source does not read
    std::optional<ImportPlan> plan_;
    QString readProblem_;     // why the file or its columns do not read
    QString previewProblem_;  // why the preview failed (the target is gone...)
    Target targetKind_ = Target::Account;
    QString targetName_;
    QString payingAccount_;
    std::map<std::size_t, LineChoice> lineChoices_;
    int generation_ = 0;  // of the newest preview asked for
    int reading_ = 0;     // of the newest file or columns asked for
    int working_ = 0;     // jobs that change something or open a file, still running
    bool importing_ = false;
    double progress_ = 0;
    std::optional<ImportBatch> lastBatch_;
    QString pendingFile_;  // asked for before the context was set

    RowListModel<CsvColumnRow> columnRoles_;
    RowListModel<CategoryChoiceRow> categoryChoices_;
    RowListModel<ImportLineRow> lines_;
    LiveAccountsAndCards accountsAndCards_;
    LiveBinding<std::vector<Category>> categories_;
    Subscription ledgerWrites_;  // last: stopped before the members its deliveries use
};

}  // namespace lumarest
