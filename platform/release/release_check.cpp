/*
 * Builds a release report as a list of Sections and renders it as indented text or one JSON
 * object. CheckFiles makes the readme, picture and module sections; ReleaseReport appends the
 * packing section, counts the findings and picks the form. CheckRelease rejects a bad folder
 * first, then prints that report and turns its problem count into the exit code.
 * ReleaseFileFindings takes the same three file sections, without packing, and flattens their
 * findings into lines.
 */
#include "release_check.h"

#include <cstdio>

#include "check_section.h"
#include "check_words.h"

namespace {

namespace fs = std::filesystem;

// The order of the three sections matters: ReleaseReport gives them their JSON keys by position.
std::vector<Section> CheckFiles(const std::string& folder, const NamesFound& namesFound = {})
{
    const fs::path from = folder.empty() ? fs::path(".") : fs::path(folder);
    std::vector<Section> sections;
    sections.push_back(CheckReadme(from));
    sections.push_back(CheckPicture(from));
    sections.push_back(CheckModule(from));
    // Runs after the checks, so the name is added to whatever they found. A file without an entry
    // in namesFound keeps its section unchanged.
    for (Section& section : sections) {
        const auto found = namesFound.find(section.file);
        if (found == namesFound.end())
            continue;
        section.json["named"] = found->second;
        section.Note("it is named " + found->second + ": a viewer's Windows takes it for " + section.file +
                     ", whatever the case of its name, where Linux would not");
    }
    return sections;
}

std::size_t Count(const std::vector<Section>& sections, bool problem)
{
    // Each comparison adds 0 or 1, so one loop counts problems when problem is true and notes when
    // it is false.
    std::size_t n = 0;
    for (const Section& section : sections)
        for (const Finding& finding : section.findings)
            n += finding.problem == problem;
    return n;
}

std::string AsText(const std::vector<Section>& sections)
{
    std::string text;
    for (const Section& section : sections) {
        text += section.file + ": " + section.summary + "\n";
        for (const std::string& fact : section.facts)
            text += "  " + fact + "\n";
        // Two passes over the findings put a section's problems before its notes, while each group
        // keeps the order in which it was found.
        for (bool problem : {true, false})
            for (const Finding& finding : section.findings)
                if (finding.problem == problem)
                    text += std::string("  ") + (problem ? "PROBLEM: " : "note: ") + finding.text + "\n";
    }
    const std::size_t problems = Count(sections, true);
    const std::size_t notes = Count(sections, false);
    return text + (problems ? Plural(problems, "problem", "problems") : "no problems") + ", " +
           (notes ? Plural(notes, "note", "notes") : "no notes") + "\n";
}

std::string AsJson(const Json& json)
{
    // A name that is not UTF-8 is shown with replacement characters.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

int CheckRelease(const std::string& folder, CheckForm form)
{
    const std::string shown = folder.empty() ? "." : folder;
    std::error_code ec;
    // An empty folder means the current one and skips this test. With ec given, a file system
    // error makes is_directory return false instead of throwing.
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        const std::string why = fs::exists(folder, ec) ? "\"" + folder + "\" is not a folder"
                                                       : "no release folder \"" + folder + "\": it does not exist";
        // In JSON form the failure goes to stdout as an object too, its one problem agreeing with
        // exit code 1.
        if (form == CheckForm::Json)
            std::fputs(AsJson({{"release", shown}, {"error", why}, {"problems", 1}, {"notes", 0}}).c_str(), stdout);
        else
            std::fprintf(stderr, "readme-intro: %s\n", why.c_str());
        return 1;
    }
    std::size_t problems = 0;
    std::fputs(ReleaseReport(folder, form, shown, {}, &problems).c_str(), stdout);
    return problems > 0 ? 1 : 0;
}

std::string ReleaseReport(const std::string& folder, CheckForm form, const std::string& shown,
                          const NamesFound& namesFound, std::size_t* problems)
{
    std::vector<Section> sections = CheckFiles(folder, namesFound);
    sections.push_back(CheckPacking(folder.empty() ? fs::path(".") : fs::path(folder)));
    // Counted before the form is chosen, so the caller gets the number for text as well as for
    // JSON.
    if (problems)
        *problems = Count(sections, true);
    if (form == CheckForm::Text)
        return AsText(sections);
    Json json = {{"release", shown}};
    // Paired with sections by index: three from CheckFiles, then packing. A section added or moved
    // there needs the same change here, or the loop mislabels it or reads past the array.
    const char* keys[] = {"readme", "picture", "module", "packed"};
    for (std::size_t i = 0; i < sections.size(); ++i)
        json[keys[i]] = sections[i].Finished();
    json["problems"] = Count(sections, true);
    json["notes"] = Count(sections, false);
    return AsJson(json);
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
            // The rfind from position 0 matches only at the start of the text, so the file's name
            // is put in front unless the finding already begins with it.
            lines.push_back(std::string(finding.problem ? "PROBLEM: " : "note: ") + (named ? "" : section.file + ": ") +
                            finding.text);
        }
    }
    return lines;
}
