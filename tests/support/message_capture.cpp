#include "support/message_capture.h"

#include "platform/platform.h"

namespace {
// The sink is a plain function, so the record it fills is one for the process.
std::vector<std::string> record;
}  // namespace

message_capture::message_capture() {
    record.clear();
    platform::set_message_sink([](const char* text) { record.emplace_back(text); });
}

message_capture::~message_capture() {
    platform::set_message_sink(nullptr);
}

const std::vector<std::string>& message_capture::shown() const {
    return record;
}

void message_capture::clear() {
    record.clear();
}
