#include "baker/driver/bake.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "baker/core/hash.h"
#include "baker/driver/cache.h"
#include "baker/driver/data_tree.h"
#include "platform/system/fatal.h"

namespace baker {
namespace {

struct Task {
    const JobKind* kind;
    std::string name;
    std::string key;
    std::optional<std::vector<Product>> products;
    std::vector<std::string> errors;
};

class Baking {
public:
    explicit Baking(const BakeSettings& settings)
        : settings(settings), content(settings.contentFolder), cache(settings.cacheFolder) {}

    BakeResult Run() {
        if (content.List("", "").empty()) result.errors.push_back("there is no content in " + settings.contentFolder);
        for (const JobKind& kind : settings.kinds) Plan(kind);
        RunOutdatedTasks();

        const std::vector<Product> products = GatherProducts();
        if (!result.errors.empty()) return result;

        result.files = products.size();
        DataTree tree(settings.buildFolder, cache, products, FingerprintOf("driver"));
        if (tree.IsUpToDate()) return result;
        result.packWritten = tree.Write();
        if (!result.packWritten) result.errors.push_back("cannot write the data in " + settings.buildFolder);
        return result;
    }

private:
    std::string FingerprintOf(std::string_view kindName) {
        const std::string folder(kindName.substr(0, kindName.find('/')));
        const auto found = settings.codeFingerprints.find(folder);
        if (found != settings.codeFingerprints.end()) return found->second;
        result.errors.push_back("the kind of job \"" + std::string(kindName) + "\" names no folder of src/baker");
        return {};
    }

    void Plan(const JobKind& kind) {
        const std::string code = std::string(kind.name) + '\n' + FingerprintOf(kind.name) + '\n';
        for (const std::string& name : kind.find(content)) {
            // With the main source in the key, each of its versions gets a short list of records to itself.
            const std::string key = HashOf(code + name + '\n' + content.HashOfInput(Input::Kind::File, name));
            tasks.push_back({&kind, name, key, cache.Find(key, content)});
        }
    }

    void RunOutdatedTasks() {
        std::vector<Task*> queue;
        for (Task& task : tasks) {
            if (!task.products) queue.push_back(&task);
        }
        std::stable_sort(queue.begin(), queue.end(),
                         [](Task* a, Task* b) { return a->kind->seconds > b->kind->seconds; });

        std::atomic<size_t> next = 0;
        std::mutex progressMutex;
        const auto work = [&] {
            for (size_t index = next++; index < queue.size(); index = next++) {
                const auto start = std::chrono::steady_clock::now();
                RunTask(*queue[index]);
                const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;

                const std::scoped_lock lock(progressMutex);
                ++result.jobsRun;
                if (settings.onProgress)
                    settings.onProgress(result.jobsRun, queue.size(), queue[index]->name, taken.count());
            }
        };

        const size_t cores = std::max(1u, std::thread::hardware_concurrency());
        std::vector<std::jthread> workers;
        while (workers.size() < std::min(cores, queue.size()))
            workers.push_back(platform::StartThread<std::jthread>("Baker", work));
    }

    void RunTask(Task& task) const {
        // A baker that shares the cache may have got there while this task waited.
        task.products = cache.Find(task.key, content);
        if (task.products) return;

        Job job(content, task.name);
        task.kind->run(job);
        if (!job.Failed()) {
            task.products = cache.Store(task.key, job);
            if (!task.products) job.Fail({}, "cannot write to the cache in " + settings.cacheFolder);
        }
        task.errors = job.Errors();
    }

    /// Sorted by path, so that the pack does not depend on the order of the jobs.
    std::vector<Product> GatherProducts() {
        std::vector<Product> products;
        std::map<std::string, const Task*> makers;
        for (const Task& task : tasks) {
            for (const std::string& error : task.errors) {
                // A mistake in a shared file is met by every job that includes it.
                if (std::count(result.errors.begin(), result.errors.end(), error) == 0) result.errors.push_back(error);
            }
            if (!task.products) continue;
            for (const Product& product : *task.products) {
                products.push_back(product);
                const auto [maker, isFirst] = makers.emplace(product.path, &task);
                if (isFirst) continue;
                result.errors.push_back("content/" + task.name + ": " + product.path + " is also made by content/" +
                                        maker->second->name);
            }
        }
        std::sort(products.begin(), products.end(), [](const Product& a, const Product& b) { return a.path < b.path; });
        return products;
    }

    const BakeSettings& settings;
    const Content content;
    const Cache cache;
    std::vector<Task> tasks;
    BakeResult result;
};

}  // namespace

BakeResult Bake(const BakeSettings& settings) {
    return Baking(settings).Run();
}

}  // namespace baker
