// The log-in predicate the route guards read afresh on every rendering: a
// user is logged in exactly while local storage holds a non-empty
// `authToken`. There is no expiry check; a service that gets a 401 answer
// removes the token.
export const AUTH_TOKEN_KEY = "authToken";

export function isLoggedIn(): boolean {
  return Boolean(localStorage.getItem(AUTH_TOKEN_KEY));
}
