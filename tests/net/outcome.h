#pragma once

#include <memory>
#include <thread>

#include "net/web/web_request.h"

// What the two callbacks of one request saw. Shared, so a callback that comes late never points
// at a finished test's locals.
struct Outcome {
  int successes = 0;
  int failures = 0;
  Quenfold::WebRequest::Result last;
  std::thread::id thread;

  int Calls() const { return successes + failures; }

  static Quenfold::WebRequest::WebRequestCallback Into(const std::shared_ptr<Outcome>& outcome) {
    Quenfold::WebRequest::WebRequestCallback callbacks;
    callbacks.onSuccess = [outcome](const Quenfold::WebRequest::Result& r) {
      ++outcome->successes;
      outcome->last = r;
      outcome->thread = std::this_thread::get_id();
    };
    callbacks.onFail = [outcome](const Quenfold::WebRequest::Result& r) {
      ++outcome->failures;
      outcome->last = r;
      outcome->thread = std::this_thread::get_id();
    };
    return callbacks;
  }
};
