// The option catalogue: every option has its place in Settings.ini, in the
// tree and on the command line, and survives a save and a load.
#include "job/ConvertOptionsFile.h"
#include "job/OptionCatalogue.h"
#include "support/ChangedOptions.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace folivex;
using job::OptionEntry;
using job::OptionId;

namespace {

// Options that are kept in the file but have no row or flag, and why.
bool storedOnly(const OptionEntry& entry) { return entry.id == OptionId::BookmarkExpand; }
// Passwords are never given on the command line, where other users see them.
bool withoutFlag(const OptionEntry& entry) { return storedOnly(entry) || entry.kind == job::OptionKind::Password; }

TEST(OptionCatalogueTest, EveryOptionHasAKeyARowAndAFlag) {
    std::set<std::string> keys, flags;
    for (const OptionEntry& entry : job::optionCatalogue()) {
        SCOPED_TRACE(entry.label + entry.key);
        if (!entry.holdsValue()) {
            EXPECT_TRUE(entry.key.empty());
            continue;
        }
        EXPECT_FALSE(entry.section.empty());
        EXPECT_TRUE(keys.insert(entry.section + "/" + entry.key).second) << "key twice";
        EXPECT_TRUE(entry.get && entry.set);
        EXPECT_EQ(entry.shownInTree(), !storedOnly(entry));
        if (entry.shownInTree()) {
            EXPECT_FALSE(entry.information.empty());
            ASSERT_NE(int(entry.parent), 0);
            EXPECT_LT(int(entry.parent), int(entry.id)) << "a parent comes before its rows";
        }
        bool hasFlag = !entry.flag.name.empty() || !entry.flag.noName.empty();
        EXPECT_EQ(hasFlag, !withoutFlag(entry));
        for (const std::string& name : {entry.flag.name, entry.flag.noName}) {
            if (!name.empty()) {
                EXPECT_TRUE(flags.insert(name).second) << "flag twice: " << name;
            }
        }
        if (entry.kind == job::OptionKind::Choice && !entry.flag.parse) {
            EXPECT_EQ(entry.flag.valueNames.size(), entry.choices.size());
        }
        if (entry.kind == job::OptionKind::YesNo) {
            EXPECT_EQ(entry.choices.size(), 2u);
        }
        if (entry.enabledWhen) {
            EXPECT_TRUE(job::optionEntry(entry.enabledWhen->option).holdsValue());
        }
    }
}

TEST(OptionCatalogueTest, EveryOptionSurvivesASaveAndALoad) {
    test::ScratchFolder folder;
    const std::string ini = folder.file("Settings.ini");
    job::ConvertOptions changed = test::changedOptions();
    ASSERT_NE(changed, job::ConvertOptions{});
    ASSERT_TRUE(job::save(changed, ini));
    job::ConvertOptions loaded;
    job::load(loaded, ini);
    for (const OptionEntry& entry : job::optionCatalogue()) {
        if (entry.holdsValue()) {
            EXPECT_EQ(entry.get(loaded), entry.get(changed)) << entry.key;
        }
    }
    EXPECT_EQ(loaded, changed);
}

// The PDF-fonts option: stored 1 for yes, and a file without it means yes.
TEST(OptionCatalogueTest, UsePdfFontsIsStoredAsOneAndAbsentMeansYes) {
    test::ScratchFolder folder;
    const std::string ini = folder.file("Settings.ini");
    std::ofstream(ini) << "[Output Html]\nUse PDF Fonts=0\n";
    job::ConvertOptions options;
    job::load(options, ini);
    EXPECT_FALSE(options.page.usePdfFonts);
    std::ofstream(ini) << "[Output Html]\nKeywords=x\n";
    job::load(options, ini);
    EXPECT_TRUE(options.page.usePdfFonts);
    ASSERT_TRUE(job::save(options, ini));
    EXPECT_NE(test::readText(ini).find("Use PDF Fonts=1\n"), std::string::npos);
}

}  // namespace
