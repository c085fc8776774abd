/*
 * Plays the part of a platform store on the local machine: it prices products, makes up
 * transactions with random receipts and keeps them in a file until the game has finished with
 * them. InitiatePurchase writes a transaction to disk first and then queues its delivery; Deliver
 * drops it when the listener answers Complete, otherwise it stays open for ConfirmPendingPurchase
 * or another delivery after a restart. Listener calls go through Answer, which holds them, posts
 * them to the engine or runs them at once. Both transaction lists live in saved_, read on first
 * use by Loaded and written whole by Save.
 */
#include "economy/store/local_store.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/storage/durable_file.h"
#include "core/storage/stored_file.h"
#include "core/util/bounded_json.h"
#include "platform/frame/clock.h"
#include "platform/frame/dispatcher.h"
#include "platform/scene/engine.h"
#include "platform/system/application.h"
#include "platform/system/file_write.h"
#include "platform/system/log_sink.h"

namespace platform::store {

// The switch has no default, so a compiler can warn when a new reason lacks a name; the last
// return serves a value outside the enum.
const char* ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

namespace {

constexpr double kDefaultPrice = 0.99;

// The size is the divisor, so it must not be 0, and it leaves out the terminating zero: kAlphabet
// takes 65 bytes but is passed as 64.
std::string RandomFrom(const char* alphabet, std::size_t size, int count) {
  std::random_device device;
  std::string text;
  for (int i = 0; i < count; ++i) text += alphabet[device() % size];
  return text;
}
std::string RandomDigits(int count) { return RandomFrom("0123456789", 10, count); }
std::string RandomHex(int count) { return RandomFrom("0123456789abcdef", 16, count); }
std::string RandomBase64(int count) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  return RandomFrom(kAlphabet, 64, count);
}

// Rounds to two decimals, so 4.5 becomes "$4.50"; snprintf cuts off a text too long for the
// buffer.
std::string PriceText(double price) {
  char text[32];
  std::snprintf(text, sizeof text, "$%.2f", price);
  return text;
}

// A list of transactions from the file, or none when any entry is damaged.
std::optional<std::vector<nlohmann::json>> Entries(const nlohmann::json& node, const char* key) {
  auto it = node.find(key);
  if (it == node.end() || !it->is_array()) return std::nullopt;
  for (const auto& entry : *it) {
    if (!entry.is_object()) return std::nullopt;
    // Loaded later reads these three fields without looking again, so an entry lacking one, or
    // holding a non-string, has to be refused here.
    for (const char* field : {"id", "transaction", "receipt"}) {
      auto value = entry.find(field);
      if (value == entry.end() || !value->is_string()) return std::nullopt;
    }
  }
  return it->get<std::vector<nlohmann::json>>();
}

void Log(platform::LogLevel level, const std::string& text) { platform::LogSink::Write(level, "Local store: " + text); }

}  // namespace

// Without a data folder the path stays empty, which Loaded and Save take as a store that lives in
// memory only. Joining the file name to an empty folder would instead point into the working
// directory.
std::filesystem::path LocalStore::FilePath() {
  const std::filesystem::path folder = Application::PersistentDataPath();
  return folder.empty() ? std::filesystem::path() : folder / kFileName;
}

std::filesystem::path LocalStore::BackupPath() {
  const std::filesystem::path folder = Application::PersistentDataPath();
  return folder.empty() ? std::filesystem::path() : folder / kBackupFileName;
}

namespace {

using Quenfold::StoredFile::DamagedFileError;

// Raw entries as read from one file: open ones wait for the game to finish them, deferred ones
// wait for the player to pay.
struct Stored {
  std::vector<nlohmann::json> open;
  std::vector<nlohmann::json> deferred;
};

// The transactions of one file; none when there is no file. Throws DamagedFileError for a file
// the store cannot have written, std::system_error when it cannot be read now.
std::optional<Stored> ReadStored(const std::filesystem::path& path) {
  std::optional<std::string> bytes = Quenfold::StoredFile::Read(path, LocalStore::kMaxFileBytes);
  if (!bytes) return std::nullopt;
  nlohmann::json node;
  try {
    node = Quenfold::ParseBoundedJson(Quenfold::StoredFile::Open(*bytes));
  } catch (const DamagedFileError&) {
    // Passed on unchanged, so that a file refused by Open is not reported as bad JSON.
    throw;
  } catch (const std::exception& e) {
    throw DamagedFileError(std::string("it is no JSON: ") + e.what());
  }
  std::optional<std::vector<nlohmann::json>> open, deferred;
  // A root that is no object leaves both lists unset and ends in the same error as a damaged list.
  // An empty array is a valid list.
  if (node.is_object()) {
    open = Entries(node, "open");
    deferred = Entries(node, "deferred");
  }
  if (!open || !deferred) throw DamagedFileError("its transactions are unreadable");
  return Stored{std::move(*open), std::move(*deferred)};
}

}  // namespace

// Reads the files on first use and afterwards returns the list in memory. The flag is set before
// reading, so a failed read is not repeated on each access; only Restart makes the store read
// again.
LocalStore::Saved& LocalStore::Loaded() {
  if (loaded_) return saved_;
  loaded_ = true;
  saved_ = {};
  mainGood_ = false;
  const std::filesystem::path path = FilePath();
  if (path.empty()) return saved_;
  std::optional<Stored> stored;
  try {
    stored = ReadStored(path);
    // Also reached when there is no file at all: that is a fresh start, and the backup is not
    // consulted. While mainGood_ is false, Save does not copy the main file over the backup, which
    // may then be the one readable copy.
    mainGood_ = true;
  } catch (const DamagedFileError& e) {
    Log(LogLevel::Error, path.string() + " is unreadable (" + e.what() + "), trying the backup" +
                             Quenfold::StoredFile::KeepAsideNote(path));
  } catch (const std::exception& e) {
    // A file that cannot be read now may read later: it stays, and is not made the backup.
    Log(LogLevel::Error, path.string() + " cannot be read (" + e.what() + "), trying the backup");
  }
  if (!mainGood_) {
    try {
      // mainGood_ stays false even when the backup reads well, so the next Save writes a new main
      // file and leaves this backup as it is.
      stored = ReadStored(BackupPath());
    } catch (const std::exception& e) {
      Log(LogLevel::Error, "the backup " + BackupPath().string() + " is unreadable too (" + e.what() +
                               "); the stored transactions were dropped");
    }
  }
  if (!stored) return saved_;
  auto read = [](const std::vector<nlohmann::json>& entries, std::vector<Transaction>& into) {
    for (const auto& entry : entries) {
      into.push_back({entry["id"].get<std::string>(), entry["transaction"].get<std::string>(),
                      entry["receipt"].get<std::string>()});
    }
  };
  read(stored->open, saved_.open);
  read(stored->deferred, saved_.deferred);
  return saved_;
}

// Writes both lists whole and returns false when they did not reach the file, upon which
// InitiatePurchase takes its new entry back out of memory. Without a data folder there is nothing
// to write, and that counts as success.
bool LocalStore::Save() {
  const std::filesystem::path path = FilePath();
  if (path.empty()) return true;
  auto write = [](const std::vector<Transaction>& list) {
    nlohmann::json entries = nlohmann::json::array();
    for (const Transaction& t : list) entries.push_back({{"id", t.id}, {"transaction", t.transactionID}, {"receipt", t.receipt}});
    return entries;
  };
  const nlohmann::json node = {{"open", write(saved_.open)}, {"deferred", write(saved_.deferred)}};
  const std::string sealed = Quenfold::StoredFile::Seal(node.dump());
  // The same limit is handed to the reader, so a bigger file must not replace one that can still
  // be read.
  if (sealed.size() > kMaxFileBytes) {
    Log(LogLevel::Error, "the transactions could not be stored: they take " + std::to_string(sealed.size()) +
                             " bytes, more than the " + std::to_string(kMaxFileBytes) + " its file may hold");
    return false;
  }
  // The file being replaced becomes the backup (a complete copy: a hard link keeps its mode).
  std::error_code error;
  // The error is tested last because file_size reports failure with a huge value, which would pass
  // the test for more than 0. An empty file is not worth a backup, and symlink_status keeps a link
  // from being taken for a regular file.
  if (mainGood_ && std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)) &&
      std::filesystem::file_size(path, error) > 0 && !error) {
    try {
      Quenfold::DurableFile::ReplaceWithCopy(path, BackupPath());
    } catch (const std::exception& e) {
      // A missing backup does not stop the save: storing the current transactions matters more.
      Log(LogLevel::Error, std::string("the backup could not be made: ") + e.what());
    }
  }
  // Receipts are proof of payment: only this user may read them.
  const std::string problem = FileWrite::WriteDurably(path, sealed, FileWrite::kPrivateMode);
  if (!problem.empty()) {
    Log(LogLevel::Error, "the transactions could not be stored: " + problem);
    return false;
  }
  // The main file now holds what is in memory, even if that came from the backup, so the next Save
  // may copy it.
  mainGood_ = true;
  return true;
}

// Replaces the price held for the product or adds one. Products listed earlier keep their old
// price, because Priced copies it at the time of Initialize or FetchAdditionalProducts.
void LocalStore::SetPrice(const std::string& productId, double price, std::string priceText, std::string currencyCode) {
  ProductMetadata metadata{std::move(priceText), price, std::move(currencyCode)};
  for (auto& [id, held] : prices_) {
    if (id == productId) {
      held = metadata;
      return;
    }
  }
  prices_.emplace_back(productId, std::move(metadata));
}

void LocalStore::Initialize(StoreListener* listener, const std::vector<ProductDefinition>& products) {
  listener_ = listener;
  // Lets the running binary send receipts the game server checks.
  if (Application::IsDebugBuild()) {
    // An empty variable counts as unset. The name is used for purchases that have no planned
    // outcome.
    if (const char* store = std::getenv(kReceiptStoreVariable); store != nullptr && *store != '\0') receiptStore_ = store;
  }
  // Taking the planned failure clears it, so it spoils one Initialize and the next can succeed.
  const std::optional<InitializationFailureReason> failure = std::exchange(initFailure_, std::nullopt);
  Answer([this, failure, products] {
    if (failure) {
      if (listener_) listener_->OnInitializeFailed(*failure);
      return;
    }
    products_.clear();
    for (const ProductDefinition& definition : products) products_.push_back(Priced(definition));
    // Set before the listener is told, so that it can already list products or start a purchase
    // from within OnInitialized.
    initialized_ = true;
    if (listener_) listener_->OnInitialized();
    // What was bought and never finished comes again, as it does from a real store.
    for (const Transaction& transaction : std::vector<Transaction>(Loaded().open)) Deliver(transaction);
  });
}

// A price given through SetPrice wins, then a positive fallbackPrice, then kDefaultPrice. With no
// set price, a fallback of 4.5 shows as "$4.50" and one of 0 as "$0.99".
Product LocalStore::Priced(const ProductDefinition& definition) const {
  Product product;
  product.id = definition.id;
  product.type = definition.type;
  auto price = std::find_if(prices_.begin(), prices_.end(), [&](const auto& entry) { return entry.first == definition.id; });
  if (price != prices_.end()) {
    product.metadata = price->second;
  } else {
    const double amount = definition.fallbackPrice > 0.0 ? definition.fallbackPrice : kDefaultPrice;
    product.metadata = {PriceText(amount), amount, kCurrencyCode};
  }
  return product;
}

// Before the store has started, the request is dropped and done is not called.
void LocalStore::FetchAdditionalProducts(const std::vector<ProductDefinition>& products, std::function<void()> done) {
  if (!initialized_) return;
  Answer([this, products, done = std::move(done)] {
    // Tested again because Restart may have come in between: it clears held answers but not those
    // already posted to the engine.
    if (!initialized_) return;
    for (const ProductDefinition& definition : products) {
      // Known products keep their entry and price. An id that appears twice in the request is
      // added once, since the second look finds the first.
      if (!Find(definition.id)) products_.push_back(Priced(definition));
    }
    if (done) done();
  });
}

std::vector<Product> LocalStore::Products() const { return initialized_ ? products_ : std::vector<Product>{}; }

std::optional<Product> LocalStore::Find(const std::string& productId) const {
  for (const Product& product : products_) {
    if (product.id == productId) return product;
  }
  return std::nullopt;
}

// The outcome's store name picks the receipt form. The ordered JSON type keeps the fields in the
// order they are added here.
LocalStore::Transaction LocalStore::MakeTransaction(const std::string& productId, const Outcome& outcome) const {
  Transaction transaction;
  transaction.id = productId;
  const std::string& store = outcome.store;
  nlohmann::ordered_json receipt;
  receipt["Store"] = store;
  if (store == kFakeStore) {
    transaction.transactionID = RandomHex(32);
    receipt["TransactionID"] = transaction.transactionID;
    receipt["Payload"] = "ThisIsFakeReceiptData";
  } else if (store == kAppleAppStore) {
    transaction.transactionID = "1000000" + RandomDigits(9);
    receipt["TransactionID"] = transaction.transactionID;
    receipt["Payload"] = RandomBase64(96);
  } else {
    // Google's form, also for a store name nobody knows.
    transaction.transactionID = "GPA." + RandomDigits(4) + "-" + RandomDigits(4) + "-" + RandomDigits(4) + "-" + RandomDigits(5);
    if (outcome.emptyTransactionId) transaction.transactionID.clear();  // before orderId is taken
    const nlohmann::ordered_json purchase = {{"orderId", transaction.transactionID},
                                             {"packageName", "quenfold.local"},
                                             {"productId", productId},
                                             {"purchaseTime", Clock::UnixNow() * 1000},
                                             {"purchaseState", 0},
                                             {"purchaseToken", RandomBase64(64)}};
    receipt["TransactionID"] = transaction.transactionID;
    // The payload is JSON text inside JSON, and its "json" member is text once more, so a reader
    // parses three times to reach orderId.
    receipt["Payload"] = nlohmann::ordered_json{{"json", purchase.dump()}, {"signature", RandomBase64(344)}}.dump();
  }
  // The Google form has cleared its id already, as orderId carries it too; for the other forms
  // this is where the id is emptied, in the transaction and in the receipt alike.
  if (outcome.emptyTransactionId) {
    transaction.transactionID.clear();
    receipt["TransactionID"] = "";
  }
  transaction.receipt = receipt.dump();
  return transaction;
}

void LocalStore::InitiatePurchase(const std::string& productId) {
  // The planned outcome is taken before the checks below, so a purchase they refuse uses it up as
  // well.
  Outcome outcome = std::exchange(next_, std::nullopt).value_or(Outcome{Outcome::Kind::Succeed, receiptStore_});
  auto fail = [this](const std::string& id, PurchaseFailureReason reason) {
    Answer([this, id, reason] {
      Product product;
      if (std::optional<Product> known = Find(id)) product = *known;
      // Set after the lookup, so the listener learns which product failed even when the store does
      // not know it.
      product.id = id;
      if (listener_) listener_->OnPurchaseFailed(product, reason);
    });
  };
  if (!initialized_) return fail(productId, PurchaseFailureReason::PurchasingUnavailable);
  if (!Find(productId)) return fail(productId, PurchaseFailureReason::ProductUnavailable);
  // These checks come before the planned outcome: a planned cancel during a running purchase is
  // reported as ExistingPurchasePending, not as UserCancelled.
  if (purchaseInFlight_) return fail(productId, PurchaseFailureReason::ExistingPurchasePending);
  using Kind = Outcome::Kind;
  switch (outcome.kind) {
    case Kind::Cancel: return fail(productId, PurchaseFailureReason::UserCancelled);
    case Kind::Fail: return fail(productId, outcome.reason);
    case Kind::Defer:
      // The player still has to pay (cash at a shop, a parent's approval): nothing is heard yet.
      Loaded().deferred.push_back(MakeTransaction(productId, outcome));
      // On failure the entry leaves memory again, so that a later Save cannot store a purchase
      // that was reported as failed. On success purchaseInFlight_ stays false, and other purchases
      // can go on while this one waits for payment.
      if (!Save()) {
        Loaded().deferred.pop_back();
        return fail(productId, PurchaseFailureReason::PurchasingUnavailable);
      }
      return;
    case Kind::Succeed:
    case Kind::CompleteTwice: break;
  }
  const Transaction transaction = MakeTransaction(productId, outcome);
  Loaded().open.push_back(transaction);
  // A transaction the store cannot keep would be lost at the next start: no money is taken.
  if (!Save()) {
    Loaded().open.pop_back();
    return fail(productId, PurchaseFailureReason::PurchasingUnavailable);
  }
  // Must be set before Answer, which may run the function at once: set afterwards, it would stay
  // true and block the purchases that follow.
  purchaseInFlight_ = true;
  Answer([this, transaction] {
    // Cleared before delivery, so the listener can start the next purchase from within
    // ProcessPurchase.
    purchaseInFlight_ = false;
    Deliver(transaction);
  });
  // Delivers the same transaction id a second time, even if the first delivery completed it, so
  // the listener has to recognise the repeat.
  if (outcome.kind == Kind::CompleteTwice) {
    Answer([this, transaction] { Deliver(transaction); });
  }
}

// A transaction whose product is no longer listed still yields a product with its id, transaction
// id and receipt; only the catalog details are missing.
Product LocalStore::ProductFor(const Transaction& transaction) const {
  Product product;
  if (std::optional<Product> known = Find(transaction.id)) product = *known;
  product.id = transaction.id;
  product.transactionID = transaction.transactionID;
  product.receipt = transaction.receipt;
  return product;
}

// Without a listener or before the start nothing happens, and the transaction stays in the open
// list for a later delivery.
void LocalStore::Deliver(const Transaction& transaction) {
  if (!listener_ || !initialized_) return;
  // Pending is the starting value so that a listener that throws leaves the transaction open
  // instead of losing it.
  PurchaseProcessingResult result = PurchaseProcessingResult::Pending;
  try {
    result = listener_->ProcessPurchase(ProductFor(transaction));
  } catch (const std::exception& e) {
    LogSink::Write(LogLevel::Exception, std::string("Local store: the purchase listener threw: ") + e.what());
  }
  if (result != PurchaseProcessingResult::Complete) return;
  // Looked up only after the listener returned, because it may have confirmed this transaction or
  // started others, which changes the list. Finding nothing is normal here, as after a second
  // delivery.
  std::vector<Transaction>& open = Loaded().open;
  auto it = std::find_if(open.begin(), open.end(), [&](const Transaction& t) {
    return t.id == transaction.id && t.transactionID == transaction.transactionID;
  });
  if (it != open.end()) {
    open.erase(it);
    Save();
  }
}

// Finishes a purchase that the listener answered with Pending. Both the product and the
// transaction id must match, since one product can have several open transactions.
void LocalStore::ConfirmPendingPurchase(const Product& product) {
  std::vector<Transaction>& open = Loaded().open;
  auto it = std::find_if(open.begin(), open.end(), [&](const Transaction& t) {
    return t.id == product.id && t.transactionID == product.transactionID;
  });
  if (it == open.end()) {
    LogSink::Write(LogLevel::Warning, "Local store: no open transaction to confirm for " + product.id);
    return;
  }
  // Noted before the erase, which invalidates the iterator. Transactions completed straight from
  // Deliver are not added to this list.
  confirmed_.push_back(it->transactionID);
  open.erase(it);
  // When this fails the file still holds it: it comes again at the next start, and the game
  // knows it was granted.
  Save();
}

void LocalStore::RestoreTransactions(std::function<void(bool success)> done) {
  Answer([this, done = std::move(done)] {
    // Walks over a copy, because Deliver erases completed transactions from the list itself and
    // that would break the loop.
    for (const Transaction& transaction : std::vector<Transaction>(Loaded().open)) Deliver(transaction);
    // Reports false when the store has not started, in which case the deliveries above did
    // nothing.
    if (done) done(initialized_);
  });
}

// Stands for the player paying at last: the deferred transactions move to the open list and are
// saved before delivery is queued, so a restart in between finds them as open purchases. Each gets
// an answer of its own.
void LocalStore::ReleaseDeferred() {
  Saved& saved = Loaded();
  if (saved.deferred.empty()) return;
  std::vector<Transaction> paid = std::exchange(saved.deferred, {});
  saved.open.insert(saved.open.end(), paid.begin(), paid.end());
  Save();
  for (const Transaction& transaction : paid) Answer([this, transaction] { Deliver(transaction); });
}

// The cast lets a const query trigger the first read of the file. It is valid as long as the store
// object itself is not declared const.
std::size_t LocalStore::DeferredCount() const { return const_cast<LocalStore*>(this)->Loaded().deferred.size(); }

std::vector<Product> LocalStore::OpenTransactions() const {
  std::vector<Product> open;
  for (const Transaction& t : const_cast<LocalStore*>(this)->Loaded().open) open.push_back(ProductFor(t));
  return open;
}

// Without an engine the answer runs before the calling method returns, so callers must have their
// state in order before they come here.
void LocalStore::Answer(std::function<void()> answer) {
  if (holdAnswers_) {
    held_.push_back(std::move(answer));
    return;
  }
  if (Engine* engine = Engine::CurrentOrNull()) {
    engine->Dispatcher().Post(std::move(answer));
  } else {
    answer();
  }
}

void LocalStore::ReleaseAnswers() {
  std::deque<std::function<void()>> answers;
  // Takes the queue out first: an answer may queue another while holding is still on, and adding
  // to a deque during a loop over it invalidates the iterators. Such late answers wait for the
  // next release.
  answers.swap(held_);
  for (auto& answer : answers) answer();
}

// Puts the store back to how a new process would find it, without touching the files: the next use
// of Loaded reads them again. Prices given through SetPrice survive.
void LocalStore::Restart() {
  listener_ = nullptr;
  initialized_ = false;
  products_.clear();
  initFailure_.reset();
  next_.reset();
  receiptStore_ = kFakeStore;
  purchaseInFlight_ = false;
  holdAnswers_ = false;
  held_.clear();
  loaded_ = false;
  mainGood_ = false;
  saved_ = {};
  confirmed_.clear();
}

namespace {
// Returns a reference to the pointer, so SetInstance can assign through it. As a local static it
// is ready whenever it is first asked for, even during static initialization.
PurchaseService*& Override() {
  static PurchaseService* service = nullptr;
  return service;
}
}  // namespace

PurchaseService& PurchaseService::Instance() {
  static LocalStore local;
  return Override() != nullptr ? *Override() : local;
}

// The pointer is kept without ownership, so the service must outlive its use here. Null brings the
// local store back.
void PurchaseService::SetInstance(PurchaseService* service) { Override() = service; }

}  // namespace platform::store
