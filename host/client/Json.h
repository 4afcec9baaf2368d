#pragma once
// A small writer of JSON text for the host's run summary: objects, arrays, strings, numbers. Every
// string comes out valid: quotes, backslashes and control characters escaped, and bytes that are
// not UTF-8 (a file name may hold any) each replaced by U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvhost {

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The name of the next member of the object being written.
  JsonWriter& Key(std::string_view name);
  JsonWriter& String(std::string_view text);
  JsonWriter& Number(int64_t value);
  // A number that is none or infinite has no JSON form and is written as null.
  JsonWriter& Number(double value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  // The text written so far.
  const std::string& Text() const { return out_; }

 private:
  void Value();

  std::string out_;
  std::vector<bool> first_;  // per open object or array: no member written yet
  bool afterKey_ = false;
};

}  // namespace qvhost
