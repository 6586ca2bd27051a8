#include "release_check.h"

#include <cstdio>

#include "check_section.h"
#include "check_words.h"

namespace {

namespace fs = std::filesystem;

std::vector<Section> CheckFiles(const std::string& folder)
{
    const fs::path from = folder.empty() ? fs::path(".") : fs::path(folder);
    std::vector<Section> sections;
    sections.push_back(CheckReadme(from));
    sections.push_back(CheckPicture(from));
    sections.push_back(CheckModule(from));
    return sections;
}

std::size_t Count(const std::vector<Section>& sections, bool problem)
{
    std::size_t n = 0;
    for (const Section& section : sections)
        for (const Finding& finding : section.findings)
            n += finding.problem == problem;
    return n;
}

void PrintText(const std::vector<Section>& sections)
{
    for (const Section& section : sections) {
        std::printf("%s: %s\n", section.file.c_str(), section.summary.c_str());
        for (const std::string& fact : section.facts)
            std::printf("  %s\n", fact.c_str());
        for (bool problem : {true, false})
            for (const Finding& finding : section.findings)
                if (finding.problem == problem)
                    std::printf("  %s %s\n", problem ? "PROBLEM:" : "note:", finding.text.c_str());
    }
    const std::size_t problems = Count(sections, true);
    const std::size_t notes = Count(sections, false);
    std::printf("%s, %s\n", problems ? Plural(problems, "problem", "problems").c_str() : "no problems",
                notes ? Plural(notes, "note", "notes").c_str() : "no notes");
}

void PrintJson(const Json& json)
{
    // A name that is not UTF-8 is shown with replacement characters.
    std::printf("%s\n", json.dump(2, ' ', false, Json::error_handler_t::replace).c_str());
}

}  // namespace

int CheckRelease(const std::string& folder, CheckForm form)
{
    const std::string shown = folder.empty() ? "." : folder;
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        const std::string why = fs::exists(folder, ec) ? "\"" + folder + "\" is not a folder"
                                                       : "no release folder \"" + folder + "\": it does not exist";
        if (form == CheckForm::Json)
            PrintJson({{"release", shown}, {"error", why}, {"problems", 1}, {"notes", 0}});
        else
            std::fprintf(stderr, "readme-intro: %s\n", why.c_str());
        return 1;
    }
    std::vector<Section> sections = CheckFiles(folder);
    sections.push_back(CheckPacking(folder.empty() ? fs::path(".") : fs::path(folder)));
    const std::size_t problems = Count(sections, true);
    if (form == CheckForm::Text) {
        PrintText(sections);
    } else {
        Json json = {{"release", shown}};
        const char* keys[] = {"readme", "picture", "module", "packed"};
        for (std::size_t i = 0; i < sections.size(); ++i)
            json[keys[i]] = sections[i].Finished();
        json["problems"] = problems;
        json["notes"] = Count(sections, false);
        PrintJson(json);
    }
    return problems > 0 ? 1 : 0;
}

std::vector<std::string> ReleaseFileFindings(const std::string& folder)
{
    std::vector<std::string> lines;
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return lines;
    for (const Section& section : CheckFiles(folder)) {
        for (const Finding& finding : section.findings) {
            // "artwork.png is missing" names its file already.
            const bool named = finding.text.rfind(section.file, 0) == 0;
            lines.push_back(std::string(finding.problem ? "PROBLEM: " : "note: ") + (named ? "" : section.file + ": ") +
                            finding.text);
        }
    }
    return lines;
}
