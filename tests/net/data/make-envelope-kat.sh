#!/usr/bin/env bash
# Writes envelope_kat.txt: a request envelope computed with the openssl command-line tool alone,
# which the client's envelope must match byte for byte.
set -euo pipefail
cd "$(dirname "$0")"
pass=123
salt=1f2e3d4c5b6a7988
plain='{"game":"DEV_ORL1","json":"{ \"q\":\"12\"}","client_timestamp":"1700000123"}'
kv=$(openssl enc -aes-256-cbc -md md5 -S "$salt" -pass "pass:$pass" -P 2>/dev/null)
key=$(echo "$kv" | sed -n 's/^key=//p' | tr 'A-F' 'a-f')
iv=$(echo "$kv" | sed -n 's/^iv *=//p' | tr 'A-F' 'a-f')
cipher=$(printf '%s' "$plain" | openssl enc -aes-256-cbc -K "$key" -iv "$iv" -base64 -A)
envelope=$(printf '{"qfq":"%s","i":"%s","s":"%s"}' "$cipher" "$iv" "$salt" | openssl base64 -A)
{
  echo "passphrase=$pass"
  echo "salt=$salt"
  echo "plain=$plain"
  echo "key=$key"
  echo "iv=$iv"
  echo "cipher=$cipher"
  echo "envelope=$envelope"
} > envelope_kat.txt
