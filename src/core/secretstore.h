#pragma once

// Keeps the remembered password out of the settings file in readable form.
//
// The password goes to the OS keyring when one answers. Otherwise it is sealed with
// AES-256-GCM under a random 32-byte key that is made on first use and kept in a file only the
// user may read (mode 0600) in the application-data folder. The settings file then holds a
// marked value that says where the password is:
//
//     "keyring:v1"                                 the password is in the keyring
//     "aesgcm:v1:" + base64(nonce | cipher | tag)  sealed under the key file
//
// Any other value was written by an older client in the clear and is taken as it stands; the
// next save stores it protected.
//
// The keyring is not used when the environment sets ORVANE_NO_KEYRING=1, nor for the rest of
// the run once it failed to answer. Keyring calls run on a helper thread of their own and are
// given up after a few seconds, so the user interface thread never runs a nested event loop
// and never hangs on a keyring that does not exist.

#include <QString>

// The keyring as SecretStore uses it. The system's keyring (QtKeychain) is one; tests put a
// fake in its place.
class KeyringBackend
{
public:
    enum class Op { Read, Write, Delete };
    struct Outcome
    {
        // False when no answer came in time; the operation may still complete later.
        bool answered = false;
        bool ok = false;
        bool notFound = false;
        QString text;
        QString error;
    };
    virtual ~KeyringBackend() = default;
    // Runs one operation and waits a few seconds at most for its answer.
    virtual Outcome run(Op op, const QString &secret) = 0;
    // Starts an operation without waiting for it.
    virtual void post(Op op) = 0;
};

class SecretStore
{
public:
    struct Result
    {
        bool ok = false;
        QString value;
        // Why it failed; never holds the secret.
        QString error;
    };

    // The value to store in place of `secret`. An empty secret is stored as an empty text.
    static Result protect(const QString &secret);

    // The secret behind a stored value. A value without a marker comes back unchanged.
    static Result reveal(const QString &stored);

    // True when the stored value carries one of the markers above.
    static bool isProtected(const QString &stored);

    // Removes the password from the keyring if this run put one there (or asked to, and the
    // keyring did not answer in time: the write may still land), or read one from there;
    // called when the settings stop holding a password. Once the keyring has failed the
    // deletion is still sent, without waiting for it.
    static void forget();

    // The key file; in the application-data folder unless tests moved it.
    static QString keyFilePath();
    // Moves the key file's folder (tests); an empty folder restores the default.
    static void setKeyFolder(const QString &folder);

    // True when the client was built with keyring support.
    static bool keyringBuiltIn();

    // Puts a keyring in place of the system's (tests); null restores it. Either way the store
    // starts afresh: keyring usable, nothing held.
    static void setKeyringBackend(KeyringBackend *backend);
};
