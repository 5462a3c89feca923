/*
 * Runs the conduit's entry point inside the test process. The constructor swaps in presenters that
 * record and keeps the old ones for the destructor to put back; sync() hands over showProgress, a
 * plain function that finds its object through current. One instance at a time can therefore be
 * alive.
 */
#include "tests/conduit/ConduitInProcess.h"

#include "components/pfg/ConduitEntryPoints.h"
#include "conduit/CourierChoice.h"

#include "platform/rtl/Windows1252.h"

namespace orv::test {
namespace {

ConduitInProcess *current = nullptr;

int32_t showProgress(const char *text)
{
    if (!current)
        return 0;
    current->progress << orv::fromWindows1252(text);
    // Runs after the line is stored, so a handler already finds it in progress.
    if (current->onProgress)
        current->onProgress(current->progress.last());
    return 0;
}

class Recorder : public orv::ShellOpener
{
public:
    explicit Recorder(QStringList &files) : m_files(files) {}
    bool open(const orv::ShellRequest &request) override
    {
        m_files << request.verb + u' ' + request.file;
        return true;
    }

private:
    QStringList &m_files;
};

} // namespace

ConduitInProcess::ConduitInProcess()
{
    current = this;
    m_oldMessages = orv::MessagePresenter::install(messages);
    m_oldOpener = orv::ShellOpener::install(std::make_shared<Recorder>(opened));
    orv::voda::installCourierChoicePresenter([this](const QStringList &lines) -> std::optional<int> {
        courierChoices << lines;
        // A nullopt can be queued too, to cancel one choice and still answer the next.
        return courierAnswers.isEmpty() ? std::nullopt : courierAnswers.takeFirst();
    });
}

ConduitInProcess::~ConduitInProcess()
{
    orv::voda::installCourierChoicePresenter({});
    orv::ShellOpener::install(m_oldOpener);
    orv::MessagePresenter::install(m_oldMessages);
    current = nullptr;
}

int32_t ConduitInProcess::sync()
{
    ZazaSyncProperties props{};
    qstrcpy(props.userName, "Carlos");
    return orv::voda::OpenConduit(showProgress, &props);
}

} // namespace orv::test
