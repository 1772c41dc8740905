/*
 * Sends mail through curl's SMTP support without waiting for it. Send checks the message, builds
 * envelope, headers and MIME parts on an easy handle and adds that to the multi handle; Poll moves
 * the transfers on and reports those that ended. Transfers under way are owned by transfers_,
 * keyed by their easy handle. A message refused during setup never gets there: its done runs
 * before Send returns.
 */
#include "platform/net/SmtpCurl.h"

#include <algorithm>
#include <vector>

#include "platform/Log.h"

namespace platform {

namespace {

// Header values and envelope addresses on one line: a line break in them
// would start a header or a command of its own.
std::string OneLine(std::string s) {
  // Each line break character becomes a space, so "a\r\nb" keeps its length and turns into "a",
  // two spaces and "b".
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return s;
}

}  // namespace

// Owns all that curl refers to during the transfer, including the recipient and header lists,
// which curl doesn't copy. The destructor covers the early returns in Send too; a handle already
// added must leave the multi handle before it runs.
struct SmtpCurl::Transfer {
  CURL* easy = nullptr;
  MailMessage message;
  Done done;
  curl_slist* recipients = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  char errbuf[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (mime) curl_mime_free(mime);
    if (headers) curl_slist_free_all(headers);
    if (recipients) curl_slist_free_all(recipients);
    if (easy) curl_easy_cleanup(easy);
  }
};

SmtpCurl::SmtpCurl(const std::string& caFile) : authorities_(caFile, "Mail") {
  CurlAuthorities::GlobalInit();
  multi_ = curl_multi_init();
}

SmtpCurl::~SmtpCurl() {
  // Each handle is taken out first, since clearing the map cleans it up. Unfinished messages end
  // here without a call to done.
  for (auto& [easy, t] : transfers_) curl_multi_remove_handle(multi_, easy);
  transfers_.clear();
  if (multi_) curl_multi_cleanup(multi_);
}

void SmtpCurl::Send(MailMessage message, Done done) {
  auto t = std::make_unique<Transfer>();
  t->message = std::move(message);
  t->done = std::move(done);
  const MailMessage& m = t->message;
  if (m.server.empty() || m.from.empty() || m.to.empty() || m.port <= 0 || m.port > 65535) {
    if (t->done) t->done("the mail server, port, sender or recipient is missing");
    return;
  }
  t->easy = multi_ ? curl_easy_init() : nullptr;
  if (!t->easy) {
    if (t->done) t->done("cannot create a mail transfer");
    return;
  }
  CURL* e = t->easy;
  const std::string url = "smtp://" + OneLine(m.server) + ":" + std::to_string(m.port);
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp");
  // Demands TLS: if the server can't switch to it, the transfer fails before the login is sent.
  curl_easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  authorities_.Apply(e);
  curl_easy_setopt(e, CURLOPT_USERNAME, m.username.c_str());
  curl_easy_setopt(e, CURLOPT_PASSWORD, m.password.c_str());
  // The envelope sender, apart from the From header below. Curl copies string options, so this
  // local and `url` may end with the function.
  const std::string from = "<" + OneLine(m.from) + ">";
  curl_easy_setopt(e, CURLOPT_MAIL_FROM, from.c_str());
  t->recipients = curl_slist_append(nullptr, ("<" + OneLine(m.to) + ">").c_str());
  curl_easy_setopt(e, CURLOPT_MAIL_RCPT, t->recipients);
  // These become the mail's visible headers, and the MIME structure supplies the content headers
  // itself.
  for (const std::string& h :
       {"From: " + OneLine(m.from), "To: " + OneLine(m.to), "Subject: " + OneLine(m.subject)})
    t->headers = curl_slist_append(t->headers, h.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  t->mime = curl_mime_init(e);
  curl_mimepart* text = curl_mime_addpart(t->mime);
  curl_mime_data(text, m.body.data(), m.body.size());
  curl_mime_type(text, "text/plain; charset=utf-8");
  for (const MailAttachment& a : m.attachments) {
    curl_mimepart* part = curl_mime_addpart(t->mime);
    curl_mime_data(part, a.data.data(), a.data.size());
    curl_mime_filename(part, OneLine(a.fileName).c_str());
    curl_mime_type(part, OneLine(a.contentType).c_str());
    // Base64 carries binary data as short lines of plain ASCII, which mail transport requires.
    curl_mime_encoder(part, "base64");
  }
  curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, CurlTimeoutMillis(m.timeoutSeconds));

  // On failure the handle never joined the multi handle, so the unique_ptr can free everything on
  // return.
  if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
    if (t->done) t->done("cannot start the mail transfer");
    return;
  }
  transfers_.emplace(e, std::move(t));
}

void SmtpCurl::Poll() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  // Results are gathered before any callback runs, because a callback may call Send and so change
  // both transfers_ and the multi handle during the reading.
  std::vector<std::pair<CURL*, std::string>> finished;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = transfers_.find(msg->easy_handle);
    if (it == transfers_.end()) continue;
    const CURLcode code = msg->data.result;
    std::string error;
    // Curl's own buffer is more specific than the general text for the code, but it can be empty.
    // Success leaves `error` empty, which is what done expects.
    if (code != CURLE_OK) error = it->second->errbuf[0] ? it->second->errbuf : curl_easy_strerror(code);
    finished.emplace_back(msg->easy_handle, std::move(error));
  }
  for (auto& [easy, error] : finished) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) continue;
    // The transfer leaves the map and the multi handle before done runs, and is freed at the end
    // of this pass. `easy` must be removed first, as that destructor cleans it up.
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    curl_multi_remove_handle(multi_, easy);
    Finish(*t, error);
  }
}

void SmtpCurl::Finish(Transfer& t, const std::string& error) {
  if (t.done) t.done(error);
}

}  // namespace platform
