// Stands on /login until the login screen is built.
export function LoginPage() {
  return (
    <main>
      <h1>Login</h1>
    </main>
  );
}
