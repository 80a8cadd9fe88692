// The password log-in for a known identifier, with "Remember me" and the
// switch to a one-time password. The password never leaves this form except
// through `onSignIn`.
import { zodResolver } from "@hookform/resolvers/zod";
import { Eye, EyeOff } from "lucide-react";
import { useState } from "react";
import { useForm } from "react-hook-form";
import { ErrorLine, FieldMessageLine, IdentifierDisplay, SubmitButton } from "./LoginFormParts";
import {
  passwordSchema,
  type FieldMessage,
  type PasswordInput,
} from "../../domain/login/loginFormRules";

export function PasswordForm({
  identifier,
  busy,
  error,
  rememberMe,
  onRememberMe,
  onChangeIdentifier,
  onSignIn,
  onUseOtp,
}: {
  identifier: string;
  busy: boolean;
  error: string;
  rememberMe: boolean;
  onRememberMe: (checked: boolean) => void;
  onChangeIdentifier: () => void;
  onSignIn: (password: string) => Promise<FieldMessage>;
  onUseOtp: () => void;
}) {
  const [visible, setVisible] = useState(false);
  const {
    register,
    handleSubmit,
    formState: { errors },
  } = useForm<PasswordInput>({
    resolver: zodResolver(passwordSchema),
    mode: "onChange",
    defaultValues: { password: "" },
  });

  const submit = handleSubmit(async ({ password }) => {
    await onSignIn(password);
  });

  const message = errors.password?.message;
  return (
    <form className="login-form" onSubmit={submit} noValidate>
      <fieldset className="login-form__fields" disabled={busy}>
        <IdentifierDisplay identifier={identifier} onChange={onChangeIdentifier} />
        <div className="login-field">
          <div className="login-password">
            <input
              className="login-input"
              type={visible ? "text" : "password"}
              aria-label="Password"
              placeholder="Enter your password"
              autoComplete="current-password"
              autoFocus
              aria-invalid={message ? true : undefined}
              aria-describedby={message ? "login-password-message" : undefined}
              {...register("password")}
            />
            <button
              type="button"
              className="login-password__toggle"
              aria-label={visible ? "Hide password" : "Show password"}
              onClick={() => setVisible((v) => !v)}
            >
              {visible ? (
                <EyeOff size={18} aria-hidden="true" />
              ) : (
                <Eye size={18} aria-hidden="true" />
              )}
            </button>
          </div>
          <FieldMessageLine id="login-password-message" text={message} />
        </div>
        <ErrorLine text={error} />
        <div className="login-form__row">
          <label className="login-remember">
            <input
              type="checkbox"
              checked={rememberMe}
              onChange={(event) => onRememberMe(event.target.checked)}
            />
            Remember me
          </label>
          {/* Password recovery is not offered from the desktop page. */}
          <button type="button" className="login-link">
            Forgot Password?
          </button>
        </div>
        <SubmitButton label="Sign In" busy={busy} disabled={busy} />
        <button type="button" className="login-button login-button--secondary" onClick={onUseOtp}>
          Login via OTP
        </button>
      </fieldset>
    </form>
  );
}
