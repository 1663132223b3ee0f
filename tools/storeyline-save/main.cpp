// Save inspector: prints a save file as JSON and builds a save file from JSON, with the game's own
// packer (for QA, level design and test fixtures). Dates appear as {"$date": <ms since epoch, UTC>}.
#include "engine/core/Log.h"
#include "game/foundation/save/Bson.h"
#include "game/foundation/save/LocalSaveWorker.h"
#include "game/foundation/save/SavePacker.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

namespace {

// Returns the exit code 1 so that main can report and leave in one statement.
int Fail(const std::string& message) {
    std::cerr << "storeyline-save: " << message << "\n";
    return 1;
}

std::string ReadInput(const std::string& path) {
    // "-" reads standard input to its end. A missing file is thrown, not returned, and main turns
    // it into a message and exit code 1.
    if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    auto bytes = game::ReadWholeFile(path);
    if (!bytes) throw std::runtime_error("no such file: " + path);
    return *bytes;
}

void WriteOutput(const std::string& path, const std::string& bytes) {
    // An empty path stands for a decode without -o; "-" also selects standard output for encode,
    // whose -o is required.
    if (path.empty() || path == "-") {
        std::cout << bytes;
        return;
    }
    game::WriteWholeFileSynced(path, bytes);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Decrypts a Storeyline save file to JSON, or encrypts JSON into a save file."};
    // Exactly one subcommand is demanded, so when decode was not given, encode was, and a plain
    // else below is enough. Both can share input and output for the same reason.
    app.require_subcommand(1);

    std::string input, output;
    bool compact = false, strict = false;
    auto* decode = app.add_subcommand("decode", "print the JSON object held in a save file");
    decode->add_option("file", input, "save file (\"-\" for standard input)")->required();
    decode->add_option("-o,--output", output, "write the JSON here instead of standard output");
    decode->add_flag("--compact", compact, "one line instead of indented JSON");
    decode->add_flag("--strict", strict, "refuse files that are not encrypted (no UTF-16 text fallback)");
    bool asBson = false;
    decode->add_flag("--bson", asBson, "write the decrypted BSON document instead of JSON");

    bool utf16 = false;
    auto* encode = app.add_subcommand("encode", "write a JSON object as an encrypted save file");
    encode->add_option("file", input, "JSON file (\"-\" for standard input)")->required();
    encode->add_option("-o,--output", output, "save file to write")->required();
    encode->add_flag("--utf16-text", utf16, "write the JSON as plain UTF-16LE text, as very old saves were");

    CLI11_PARSE(app, argc, argv);
    try {
        game::SavePacker packer;
        if (*decode) {
            std::string bytes = ReadInput(input);
            engine::Json json = strict ? packer.Decrypt(bytes) : packer.Unpack(bytes);
            // The newline belongs to the JSON branch alone, since + binds tighter than ?:, so the
            // BSON bytes stay unaltered. The output is fully built before WriteOutput is called,
            // so a failed decode leaves an existing file untouched.
            WriteOutput(output, asBson ? game::bson::FromJson(json) : json.dump(compact ? -1 : 2) + "\n");
        } else {
            engine::Json json = engine::Json::parse(ReadInput(input));
            // Leaves before anything is written. Malformed JSON does not get this far, as parse
            // throws into the catch below.
            if (!json.is_object()) return Fail("the JSON is not an object");
            WriteOutput(output, utf16 ? game::Utf8ToUtf16Le(json.dump()) : packer.Pack(json));
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return 0;
}
