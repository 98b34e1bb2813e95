/*
 * Drives the statement import screen: it opens and reads a statement, previews it against the
 * ledger, and imports, undoes or saves rules. Each service call goes through run() to the import
 * worker with copies of the state it needs, and its result comes back in a callback that updates
 * the members and emits signals. Two counters sort out late results: reading_ for the file or its
 * columns, generation_ for the preview. Edits change the choices or the source first and then ask
 * for a new preview; working_ counts the jobs the screen has to wait for.
 */
#include "presentation/features/import/import_view_model.h"

#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <utility>

#include "application/import/statement_import_service.h"
#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/import/category_rules.h"
#include "domain/usecases/import/statement_read_error.h"
#include "presentation/features/import/import_texts.h"
#include "presentation/shared/screen_context.h"
#include "presentation/shared/worker_jobs.h"

namespace lumarest {

// A snapshot of what the user has picked, copied into each job so that the worker does not read
// members this thread may be changing.
struct ImportViewModel::Choices {
    std::optional<ImportTarget> target;
    std::optional<std::string> payingAccount;
    std::map<std::size_t, LineChoice> lines;
};

// Both fields stay empty when there is nothing to preview yet, which is not an error; a problem
// text comes with no plan.
struct ImportViewModel::Preview {
    std::optional<ImportPlan> plan;
    QString problem;
};

// The source is kept even when its statement does not read, so a CSV with the wrong columns can
// still be corrected on screen.
struct ImportViewModel::Opened {
    std::shared_ptr<const StatementSource> source;
    std::shared_ptr<const BankStatement> statement;  // none when it does not read
    QString readProblem;
    Preview preview;
};

// A job that fails sets just the text and leaves `changed` false; finish() then ignores the last
// batch and the preview.
struct ImportViewModel::Done {
    QString text;           // the outcome, for a notice
    bool imported = false;  // an import was recorded: the notice offers to undo it
    bool changed = false;   // the ledger changed: the last import and the preview below are fresh
    std::optional<ImportBatch> lastBatch;
    Preview preview;
};

namespace {

QString failureText(const Failure& failure) { return QString::fromStdString(failure.message()); }

// The path of a file URL (as the file dialog gives it), or the text as it is.
QString localPath(const QString& pathOrUrl) {
    const QUrl url(pathOrUrl);
    return url.isLocalFile() ? url.toLocalFile() : pathOrUrl;
}

}  // namespace

// The service is looked up here, before the job is queued, and captured by reference, so it must
// outlive the job. The context must be set, since it is dereferenced. `onDone` receives either the
// job's result or a QString that says why it failed.
template <class Job, class OnDone>
void ImportViewModel::run(Job job, OnDone onDone) {
    StatementImportService& service = container().statementImportServiceProvider();
    runWorkerJob(context()->importWorker(), this, [&service, job = std::move(job)]() mutable { return job(service); },
                 std::move(onDone));
}

void ImportViewModel::start() {
    accountsAndCards_.bind(container(), this, [this] { onAccountsOrCardsChanged(); });
    watch<std::vector<Category>>(categories_, container().categoryRepositoryProvider().watchAll(),
                                 [this](const std::vector<Category>& categories) {
                                     // The choices go first: showRows() looks up each line's
                                     // category index in these rows, so the lines must be rebuilt
                                     // whenever the list changes.
                                     categoryChoices_.show(importCategoryChoices(categories));
                                     showRows();
                                 },
                                 ListKind::Main);
    run([](StatementImportService& service) { return service.lastBatch(); },
        [this](CallOutcome<std::optional<ImportBatch>> outcome) {
            if (const auto* batch = std::get_if<0>(&outcome)) setLastBatch(*batch);
        });
    // The pending path is emptied as it is taken, so it is opened once.
    if (!pendingFile_.isEmpty()) openFile(std::exchange(pendingFile_, QString()));
    // The QPointer turns null when the view model is destroyed, so the callback neither keeps it
    // alive nor holds a dangling pointer.
    ledgerWrites_ = container().statementImportServiceProvider().watchLedgerWrites(
        [self = QPointer<ImportViewModel>(this)] { deliverTo(self, [](ImportViewModel& vm) { vm.onLedgerWritten(); }); });
}

void ImportViewModel::onLedgerWritten() {
    // A file still opening or an import running previews again when it ends.
    if (statement_ && !busy()) refresh();
}

void ImportViewModel::onAccountsOrCardsChanged() {
    // The lists of names may have changed even when the target stays, so this comes before the
    // early return.
    emit choicesChanged();
    // Until the user picks, the statement goes to the first account.
    if (!targetName_.isEmpty() || targetKind_ != Target::Account || accountsAndCards_.accounts().empty()) return;
    // From here on the name is not empty, so later changes in the accounts do not move the target
    // again.
    targetName_ = QString::fromStdString(accountsAndCards_.accounts().front().name);
    emit targetChanged();
    refresh();
}

QString ImportViewModel::fileName() const { return source_ ? QString::fromStdString(source_->fileName) : QString(); }

QString ImportViewModel::formatText() const {
    return source_ ? QString::fromLatin1(statementFormatName(source_->format)).toUpper() : QString();
}

QStringList ImportViewModel::columnNames() const {
    QStringList names;
    if (isCsv())
        for (const auto& name : source_->columnNames) names << QString::fromStdString(name);
    return names;
}

QStringList ImportViewModel::accountNames() const { return accountsAndCards_.accountNames(); }
QStringList ImportViewModel::cardNames() const { return accountsAndCards_.cardNames(); }

QString ImportViewModel::countsText() const { return plan_ ? importCountsText(*plan_) : QString(); }

QStringList ImportViewModel::failedLines() const {
    QStringList lines;
    if (plan_)
        for (const auto& line : plan_->failed) lines << omittedLineText(line);
    return lines;
}

QStringList ImportViewModel::ignoredLines() const {
    QStringList lines;
    if (plan_)
        for (const auto& line : plan_->ignored) lines << omittedLineText(line);
    return lines;
}

QString ImportViewModel::balanceText() const {
    return hasBalance() ? balanceCheckText(*plan_->balance, plan_->target) : QString();
}

// Probable lines count even while they are left out, since the user may still include them;
// payments already in the ledger do not.
bool ImportViewModel::needsPayingAccount() const {
    return plan_ && std::ranges::any_of(plan_->lines, [](const PlannedLine& line) {
               return line.recordedType == TxType::creditPayment && line.match.tier != MatchTier::same;
           });
}

QString ImportViewModel::importText() const { return importButtonText(static_cast<std::size_t>(recordCount())); }

// The qualified name is needed: inside the class, the plain one finds this method and hides the
// free function.
QString ImportViewModel::lastImportText() const { return lastBatch_ ? lumarest::lastImportText(*lastBatch_) : QString(); }

ImportViewModel::Choices ImportViewModel::currentChoices() const {
    Choices choices{.target = std::nullopt, .payingAccount = std::nullopt, .lines = lineChoices_};
    if (!targetName_.isEmpty())
        choices.target = ImportTarget{targetKind_ == Target::Card ? TargetKind::card : TargetKind::account,
                                      targetName_.toStdString()};
    // The paying account is remembered when the user switches to an account, but is passed on just
    // for a card.
    if (targetKind_ == Target::Card && !payingAccount_.isEmpty()) choices.payingAccount = payingAccount_.toStdString();
    return choices;
}

// The request holds its own copy of the statement and choices. importLines() also calls this
// beforehand to check that a request can be built.
std::optional<ImportRequest> ImportViewModel::requestOf(const BankStatement* statement, const Choices& choices) {
    if (!statement || !choices.target) return std::nullopt;
    return ImportRequest{.statement = *statement,
                         .target = *choices.target,
                         .includeProbable = false,
                         .payingAccount = choices.payingAccount,
                         .choices = choices.lines};
}

// Static, so it cannot reach the view model's members from the worker. Without a statement or
// target it returns an empty Preview, with neither plan nor problem.
ImportViewModel::Preview ImportViewModel::previewOn(StatementImportService& service, const BankStatement* statement,
                                                    const Choices& choices) {
    const auto request = requestOf(statement, choices);
    if (!request) return {};
    auto plan = service.preview(*request);
    if (!plan.isSuccess()) return {std::nullopt, failureText(plan.failure())};
    return {std::move(plan.value()), {}};
}

void ImportViewModel::refresh() {
    if (!context()) return;
    // Raised before the checks below, so that even an empty preview replaces one still running. If
    // preview 4 is under way when the target changes, this becomes 5 and show() drops 4 when it
    // arrives.
    const int generation = ++generation_;
    if (!statement_ || targetName_.isEmpty()) return show(generation, {});
    run([statement = statement_, choices = currentChoices()](StatementImportService& service) {
            return previewOn(service, statement.get(), choices);
        },
        [this, generation](CallOutcome<Preview> outcome) {
            if (auto* preview = std::get_if<Preview>(&outcome)) show(generation, std::move(*preview));
            else show(generation, {std::nullopt, std::get<QString>(outcome)});
        });
}

void ImportViewModel::show(int generation, Preview preview) {
    if (generation != generation_) return;  // a newer preview is on its way
    plan_ = std::move(preview.plan);
    previewProblem_ = preview.problem;
    // The rows are replaced before the signal, so whoever reacts to previewChanged finds lines and
    // counts of the same plan.
    showRows();
    emit previewChanged();
}

void ImportViewModel::showRows() {
    lines_.show(plan_ ? importLineRows(*plan_, categoryChoices_.rows()) : std::vector<ImportLineRow>{});
}

void ImportViewModel::openFile(const QString& pathOrUrl) {
    const QString path = localPath(pathOrUrl.trimmed());
    if (path.isEmpty()) return;
    if (!context()) {
        // A later call before the context is set replaces this path; start() opens the one that
        // remains.
        pendingFile_ = path;
        return;
    }
    // Choices are keyed by line index and would land on unrelated lines of the new file. They must
    // go before readAndPreview() takes its snapshot.
    lineChoices_.clear();
    readAndPreview(
        [file = path.toStdString()](StatementImportService& service) {
            return std::make_shared<const StatementSource>(service.open(std::filesystem::path(file)));
        },
        true);
}

// The reading and the preview are numbered apart. If the target changes while a file is being
// read, reading_ still matches and the statement is kept, but generation_ does not, so its preview
// is thrown away and asked for again. One shared counter would lose the file.
void ImportViewModel::readAndPreview(SourceJob sourceOf, bool opening) {
    const int reading = ++reading_;
    const int generation = ++generation_;
    // Reading the same file with other columns does not make the screen busy; opening one does.
    if (opening) beginWork();
    run([sourceOf = std::move(sourceOf), choices = currentChoices()](StatementImportService& service) {
            Opened opened{.source = sourceOf(service), .statement = nullptr, .readProblem = {}, .preview = {}};
            try {
                // A StatementReadError is caught here so that the source still comes back, with
                // its problem text. An error in getting the source itself is not caught here and
                // leaves no file open.
                opened.statement = std::make_shared<const BankStatement>(service.read(*opened.source));
            } catch (const StatementReadError& error) {
                opened.readProblem = QString::fromUtf8(error.what());
            }
            opened.preview = previewOn(service, opened.statement.get(), choices);
            return opened;
        },
        [this, reading, generation, opening](CallOutcome<Opened> outcome) {
            // Comes before the check for a newer reading: a superseded opening must still lower
            // the count, or busy() would stay true for good.
            if (opening) endWork();
            if (reading != reading_) return;  // another file or other columns since
            if (const auto* error = std::get_if<QString>(&outcome)) {
                // Nothing of a file that does not open stays: the screen shows why.
                clearFile();
                // Set after clearFile(), which empties it and has already signalled, so
                // previewChanged is emitted again for the text to show.
                readProblem_ = *error;
                emit previewChanged();
                emit notice(*error);
                return;
            }
            Opened& opened = std::get<Opened>(outcome);
            // For a change of columns, showSource() has already set the source and announced it.
            if (opening) {
                source_ = opened.source;
                columnRoles_.show(isCsv() ? csvColumnRows(source_->mapping) : std::vector<CsvColumnRow>{});
                emit fileChanged();
            }
            statement_ = opened.statement;
            readProblem_ = opened.readProblem;
            // Choices made while it was read were previewed against the statement before.
            if (generation == generation_) show(generation, std::move(opened.preview));
            else refresh();
        });
}

void ImportViewModel::clearFile() {
    // Makes previews still running stale, so they cannot fill the screen again after the file is
    // gone. The target and paying account are kept for the next file.
    ++generation_;
    source_.reset();
    statement_.reset();
    plan_.reset();
    readProblem_.clear();
    previewProblem_.clear();
    lineChoices_.clear();
    columnRoles_.show({});
    showRows();
    emit fileChanged();
    emit previewChanged();
}

void ImportViewModel::editMapping(const CsvMappingEdit& edit) {
    if (!isCsv()) return;
    // The edit is made on a copy because running jobs may share the current source. If the edit is
    // refused, source_ and the preview stay as they were.
    auto next = std::make_shared<StatementSource>(*source_);
    try {
        StatementImportService::editMapping(*next, edit);
    } catch (const StatementReadError& error) {
        emit notice(QString::fromUtf8(error.what()));
        return;
    }
    // An edit that changes nothing stops here; going on would clear the user's line choices for no
    // reason.
    if (next->mapping == source_->mapping) return;
    showSource(next);
}

void ImportViewModel::showSource(const std::shared_ptr<StatementSource>& next) {
    // Other columns or dates make other lines: the choices made for the old ones go.
    lineChoices_.clear();
    // Set at once, without waiting for the worker, so the column controls follow the edit and the
    // next edit builds on this one.
    source_ = next;
    columnRoles_.show(isCsv() ? csvColumnRows(source_->mapping) : std::vector<CsvColumnRow>{});
    emit fileChanged();
    readAndPreview([next](StatementImportService&) -> std::shared_ptr<const StatementSource> { return next; }, false);
}

// Column 0 is sent as "1" and column 2 as "3"; a negative column is sent as an empty string, which
// drops the role. An unknown role name is ignored.
void ImportViewModel::setColumn(const QString& role, int column) {
    const auto found = csvRoleNames().find(role.toStdString());
    if (found == csvRoleNames().end()) return;
    CsvMappingEdit edit;
    // Columns by number from 1: header names may repeat.
    edit.columns[found->second] = column >= 0 ? std::to_string(column + 1) : std::string();
    editMapping(edit);
}

// Gives 0 with no file open. A QIF with no order imposed gives -1, while other formats report the
// order in their mapping.
int ImportViewModel::dateOrder() const {
    if (!source_) return 0;
    if (isQif()) return source_->dateOrder ? static_cast<int>(*source_->dateOrder) : -1;
    return static_cast<int>(source_->mapping.dateOrder);
}

void ImportViewModel::setDateOrder(int order) {
    const bool known = order >= static_cast<int>(DateOrder::dayFirst) && order <= static_cast<int>(DateOrder::yearFirst);
    // A QIF keeps its order in the source, not in the CSV mapping, so it does not go through
    // editMapping(). Here -1 clears the imposed order; for other formats it falls through and is
    // ignored.
    if (isQif() && (known || order == -1)) {
        const auto asked = known ? std::optional(static_cast<DateOrder>(order)) : std::nullopt;
        if (asked == source_->dateOrder) return;
        auto next = std::make_shared<StatementSource>(*source_);
        next->dateOrder = asked;
        showSource(next);
        return;
    }
    if (!known) return;
    editMapping({.columns = {}, .dateOrder = static_cast<DateOrder>(order), .decimalMark = {}, .invertSign = {}});
}

void ImportViewModel::setDecimalComma(bool comma) {
    editMapping({.columns = {}, .dateOrder = {}, .decimalMark = comma ? DecimalMark::comma : DecimalMark::point,
                 .invertSign = {}});
}

void ImportViewModel::setInvertSign(bool invert) {
    editMapping({.columns = {}, .dateOrder = {}, .decimalMark = {}, .invertSign = invert});
}

void ImportViewModel::setTarget(Target kind, const QString& name) {
    // Picking the current target again must not start another preview. When it does change, the
    // line choices stay, since the statement's lines are the same.
    if (kind == targetKind_ && name == targetName_) return;
    targetKind_ = kind;
    targetName_ = name;
    emit targetChanged();
    refresh();
}

void ImportViewModel::setPayingAccount(const QString& name) {
    if (name == payingAccount_) return;
    payingAccount_ = name;
    emit targetChanged();
    refresh();
}

void ImportViewModel::setIncluded(int line, bool included) {
    // Checked while still signed: a negative line cast to size_t would become a huge index.
    if (!plan_ || line < 0 || line >= static_cast<int>(plan_->lines.size())) return;
    lineChoices_[static_cast<std::size_t>(line)].include = included;
    refresh();
}

void ImportViewModel::setCategory(int line, const QString& key) {
    if (!plan_ || line < 0 || line >= static_cast<int>(plan_->lines.size()) || key.isEmpty()) return;
    // Picking the category already shown records no choice, so the line keeps its origin, such as
    // a rule or the file, and does not become "elegida".
    if (QString::fromStdString(plan_->lines[static_cast<std::size_t>(line)].category.category) == key) return;
    lineChoices_[static_cast<std::size_t>(line)].category = key.toStdString();
    refresh();
}

void ImportViewModel::rememberCategory(int line) {
    if (!plan_ || line < 0 || line >= static_cast<int>(plan_->lines.size())) return;
    const auto index = static_cast<std::size_t>(line);
    const PlannedLine& planned = plan_->lines[index];
    // Just a category the user picked can become a rule; one that was guessed is left alone.
    if (planned.category.source != CategorySource::chosen) return;
    const std::string pattern = suggestedRulePattern(planned.line.description);
    const std::string category = planned.category.category;
    // The line then shows the rule's category, as every line it matches.
    Choices after = currentChoices();
    // Cleared in the snapshot alone. The user's own choice stays in lineChoices_ until the rule is
    // known to be saved, so a failure does not lose it.
    after.lines[index].category.reset();
    beginWork();
    const int generation = ++generation_;
    run([statement = statement_, after, pattern, category](StatementImportService& service) {
            Done done;
            const auto rule = service.addRule(pattern, category);
            if (!rule.isSuccess()) {
                done.text = failureText(rule.failure());
                return done;
            }
            done.text = QStringLiteral("Regla guardada: las descripciones con «%1» irán a esta categoría")
                            .arg(QString::fromStdString(rule.value().pattern));
            done.changed = true;
            done.lastBatch = service.lastBatch();
            done.preview = previewOn(service, statement.get(), after);
            return done;
        },
        [this, generation, index, category](CallOutcome<Done> outcome) {
            if (std::holds_alternative<Done>(outcome) && std::get<Done>(outcome).changed) {
                auto& choice = lineChoices_[index];
                // The user may have picked another category while the rule was being saved. If
                // "food" was saved and the line now says "home", the newer choice stays.
                if (choice.category == category) choice.category.reset();
            }
            finish(generation, std::move(outcome));
        });
}

void ImportViewModel::importLines() {
    const Choices choices = currentChoices();
    if (!source_ || !requestOf(statement_.get(), choices)) return;
    Choices after = choices;
    after.lines.clear();  // the lines just imported are in the ledger now
    // Set before beginWork(), because `importing` is notified by busyChanged, which beginWork()
    // emits.
    importing_ = true;
    setProgress(0);
    beginWork();
    const int generation = ++generation_;
    const QPointer<ImportViewModel> self(this);
    run([source = source_, statement = statement_, choices, after, self](StatementImportService& service) {
            const auto progress = [self](std::size_t recorded, std::size_t total) {
                deliverTo(self, [recorded, total](ImportViewModel& vm) {
                    // 3 of 12 recorded gives 0.25. A total of zero counts as finished, which also
                    // avoids dividing by zero.
                    vm.setProgress(total > 0 ? static_cast<double>(recorded) / static_cast<double>(total) : 1.0);
                });
            };
            Done done;
            const auto outcome = service.commit(*requestOf(statement.get(), choices), *source, progress);
            // Dereferencing is valid because the same statement and choices gave a request before
            // the job was queued.
            if (!outcome.isSuccess()) {
                done.text = failureText(outcome.failure());
                return done;
            }
            done.text = importedText(outcome.value());
            // A commit may succeed without a batch when there was nothing new. The text then goes
            // out as a plain notice, with no offer to undo.
            done.imported = outcome.value().batch.has_value();
            done.changed = true;
            done.lastBatch = service.lastBatch();
            done.preview = previewOn(service, statement.get(), after);
            return done;
        },
        [this, generation](CallOutcome<Done> outcome) {
            // Cleared before finish(), whose endWork() emits the busyChanged that also announces
            // `importing`.
            importing_ = false;
            // The choices go once the import has succeeded; after a failure they stay, so the user
            // can try again.
            if (std::holds_alternative<Done>(outcome) && std::get<Done>(outcome).changed) lineChoices_.clear();
            finish(generation, std::move(outcome));
        });
}

// Works with no file open too: the statement is then null and previewOn() returns an empty
// preview. The line choices are kept, so lines that become new again show as the user had left
// them.
void ImportViewModel::undoLastImport() {
    beginWork();
    const int generation = ++generation_;
    run([statement = statement_, choices = currentChoices()](StatementImportService& service) {
            Done done;
            const auto undone = service.undo();
            if (!undone.isSuccess()) {
                done.text = failureText(undone.failure());
                return done;
            }
            // Success without a value means there was no import to undo, which is told apart from
            // a failure.
            if (!undone.value()) {
                done.text = QStringLiteral("No hay importaciones para deshacer");
                return done;
            }
            done.text = undoneText(*undone.value());
            done.changed = true;
            done.lastBatch = service.lastBatch();
            done.preview = previewOn(service, statement.get(), choices);
            return done;
        },
        [this, generation](CallOutcome<Done> outcome) { finish(generation, std::move(outcome)); });
}

void ImportViewModel::finish(int generation, CallOutcome<Done> outcome) {
    endWork();
    auto* done = std::get_if<Done>(&outcome);
    if (!done) {
        emit notice(std::get<QString>(outcome));
        // Starting the job raised generation_ and so discarded a preview that was still running.
        // One is asked for again here, and below, even though the ledger did not change.
        refresh();
        return;
    }
    if (done->changed) {
        setLastBatch(done->lastBatch);
        // The job's preview was made with the choices of when it started; if something newer was
        // asked for since, it is replaced by a fresh one.
        if (generation == generation_) show(generation, std::move(done->preview));
        else refresh();
    } else {
        refresh();
    }
    if (done->imported) emit imported(done->text);
    else emit notice(done->text);
}

// A count and not a flag, because jobs can overlap: an undo may be queued while a file opens, and
// busy() must hold until both end. Each call needs one endWork().
void ImportViewModel::beginWork() {
    ++working_;
    emit busyChanged();
}

void ImportViewModel::endWork() {
    --working_;
    emit busyChanged();
}

void ImportViewModel::setProgress(double progress) {
    if (progress == progress_) return;
    progress_ = progress;
    emit progressChanged();
}

void ImportViewModel::setLastBatch(const std::optional<ImportBatch>& batch) {
    if (batch == lastBatch_) return;
    lastBatch_ = batch;
    emit lastImportChanged();
}

}  // namespace lumarest
